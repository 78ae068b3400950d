// The real tembrik without a window interrupted while its network port opens: the open stops
// at once instead of waiting out its bound, and the run ends as any interrupted one, nothing
// sent to the unit.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "simulators/common/child_process.h"
#include "simulators/common/testing/stalled_open.h"
#include "simulators/common/testing/temp_folder.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

class TembrikInterruptedOpenTest : public testing::TestWithParam<StalledOpenCase> {};

TEST_P(TembrikInterruptedOpenTest, AnInterruptStopsTheOpenAtOnce) {
    TempFolder folder("tembrik-interrupted-open");
    ASSERT_TRUE(folder.Made());
    const std::string hex = folder.File("small.hex");
    std::ofstream(hex, std::ios::binary)
        << testing_hex::ImageText(testing_hex::RandomImage(100, 1), 1, 0x0123);
    StalledOpenServer server(GetParam());
    ASSERT_TRUE(server.Start());
    ChildProcess tembrik;
    ASSERT_TRUE(tembrik.Start({TEMBRIK_PATH, "--port", server.PortName(), "--flash", hex}, true));
    ASSERT_TRUE(server.OpenWaits(10s));
    tembrik.Signal(SIGINT);
    // Well inside the open's bound of 5 s: only a stopped open ends this soon.
    EXPECT_EQ(tembrik.WaitExit(3s), 128 + SIGINT);
    EXPECT_TRUE(server.OpenerGone(1s));
    EXPECT_TRUE(tembrik.WaitForLine("interrupted.", 1s));
}

std::string CaseName(const testing::TestParamInfo<StalledOpenCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Stalls, TembrikInterruptedOpenTest, testing::ValuesIn(kStalledOpens),
                         CaseName);

}  // namespace
}  // namespace orv
