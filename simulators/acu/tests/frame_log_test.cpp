/*
 * Checks the one-line text built from a direction and a payload: an arrow, the name of the code,
 * its decoded fields and the raw bytes in hex. A table covers hand-made payloads, including an
 * unknown code and one too short to decode, and a last test describes a status payload answered by
 * a simulated device.
 */
#include "simulators/acu/frame_log.h"

#include <gtest/gtest.h>

#include "simulators/acu/acu_device.h"
#include "simulators/acu/tests/device_test_support.h"

namespace orv::acusim {
namespace {

using test::View;

struct LogCase {
    Direction direction;
    Payload payload;
    const char* expected;
};

class FrameLog : public testing::TestWithParam<LogCase> {};

TEST_P(FrameLog, NamesTheCodeAndDecodesTheFields) {
    EXPECT_EQ(DescribeFrame(GetParam().direction, View(GetParam().payload)), GetParam().expected);
}

// In MOVE_AZ, 0x2D is '-' and 0x04E2 is 1250 hundredths, giving -12.50. The skew in SETUP_MODE is
// expected with the sign opposite to its byte: 2B 00 00 reads -0.00. A byte that can't be printed,
// such as 0x01, shows as a dot.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameLog,
    testing::Values(
        LogCase{Direction::kIn, {CONNECT}, "<- CONNECT [01]"},
        LogCase{Direction::kOut, {CONNECT, 4}, "-> CONNECT state=4 [01 04]"},
        LogCase{Direction::kIn, {MOVE_AZ, 0x2D, 0x04, 0xE2}, "<- MOVE_AZ az=-12.50 [1A 2D 04 E2]"},
        LogCase{Direction::kOut,
                {SETUP_MODE, 6, 0x2B, 0x23, 0x28, 0x2D, 0x00, 0x64, 0x2B, 0x00, 0x00},
                "-> SETUP_MODE state=6 az=+90.00 el=-1.00 skew=-0.00 "
                "[10 06 2B 23 28 2D 00 64 2B 00 00]"},
        LogCase{Direction::kOut,
                {DIAGNOSIS_RESULT, 3, 'P'},
                "-> DIAGNOSIS_RESULT item=3 result=P [17 03 50]"},
        LogCase{Direction::kOut,
                {LCD_READ_5, 'A', 0x01, 'B'},
                "-> LCD_READ_5 text=\"A.B\" [2A 41 01 42]"},
        LogCase{Direction::kIn, {5, 9}, "<- code 5 [05 09]"},
        LogCase{Direction::kIn, {EDIT_SATELLITE, 1}, "<- EDIT_SATELLITE (too short) [12 01]"}));

TEST(FrameLog, StatusShowsStateSignalAndPosition) {
    AcuDevice device(0);
    const Payload status = device.Handle(View({STATUS}), 0).value();
    const std::string line = DescribeFrame(Direction::kOut, View(status));
    // The text is compared up to the whole degrees, which leaves the hundredths open.
    EXPECT_TRUE(line.starts_with("-> STATUS target=0 state=2 signal=0 gps=2 az=+166.")) << line;
    EXPECT_NE(line.find(" el=+31."), std::string::npos) << line;
}

}  // namespace
}  // namespace orv::acusim
