/*
 * Drives an AcuDevice through request payloads and checks the bytes it answers. Time is a plain
 * millisecond argument: Ask hands a payload to the device at a chosen moment, and Tick collects
 * the reports that are due, so no test waits on a real clock. One table checks the length and code
 * of the answers, and the tests after it follow state, motion, diagnosis, factory reset, LCD texts
 * and uploads. Each test builds its own device, so nothing carries over between them. Effects are
 * mostly read back through STATUS, REGION_INFO or SATELLITE_INFO, at fixed byte offsets.
 */
#include "simulators/acu/acu_device.h"

#include <gtest/gtest.h>

#include "simulators/acu/tests/device_test_support.h"

namespace orv::acusim {
namespace {

using test::Ask;
using test::RegionBlockRequest;
using test::SatelliteBlockRequest;
using test::View;

// Comfortably after power-up: initialised, searched and tracking.
constexpr int64_t kSettledMs = AntennaMotion::kInitialiseMs + AntennaMotion::kMinSearchMs + 100;

// The angle is in hundredths of a degree and goes out as a sign character and a two-byte
// magnitude, high byte first: -1250 becomes '-', 0x04, 0xE2, which is -12.50 degrees.
Payload MoveAzimuth(int32_t degrees100) {
    return PayloadWriter(MOVE_AZ).Signed(degrees100).Take();
}

// One row of the answer table. The name becomes part of the test's name, so gtest needs it to be
// unique and made of letters, digits or underscores.
struct AnswerCase {
    const char* name;
    Payload request;
    size_t answerLength;  // 0: no answer
};

class DeviceAnswers : public testing::TestWithParam<AnswerCase> {};

// Ask turns a missing answer into an empty payload, so a length of 0 stands for silence. The
// length is asserted before the code is read, and the code is skipped for silent cases, because
// answer[0] must not be read from an empty payload.
TEST_P(DeviceAnswers, AnswerCarriesTheRequestCodeAndItsLayoutLength) {
    AcuDevice device(0);
    const AnswerCase& c = GetParam();
    const Payload answer = Ask(device, c.request, kSettledMs);
    ASSERT_EQ(answer.size(), c.answerLength);
    if (c.answerLength > 0) {
        EXPECT_EQ(answer[0], c.request[0]);
    }
}

// The index selects the satellite within the working region, while 99 is the number inside the
// record. They differ on purpose here: a later test expects the stored number to stay as it was
// when a satellite is edited.
Payload EditSatelliteRequest(uint8_t index, std::string_view name) {
    PayloadWriter w(EDIT_SATELLITE);
    w.U8(index);
    test::WriteSatelliteRecord(w, 99, name, 300, 'W');
    return w.Take();
}

// The seven values all differ, so a field stored in the wrong place shows up when the region is
// read back. The signed ones take three bytes: -25 is '-', 0, 25.
Payload ParametersRequest() {
    return PayloadWriter(SET_ANTENNA_PARAMETERS)
        .U16(175)
        .U16(321)
        .U16(654)
        .Signed(-25)
        .Signed(50)
        .U16(11)
        .U16(22)
        .Take();
}

// The first field is the data id, sent as two bytes and read back as 7 once an upload has ended.
// The last two bytes name the region that is to become the current one at that end.
Payload UpdateBeginRequest(uint8_t continent, uint8_t region) {
    PayloadWriter w(DATA_UPDATE_BEGIN);
    w.U16(7).U8(4).U8(1).U8(0).U8(0).U8(0).U8(0).U8(continent).U8(region);
    return w.Take();
}

// Cases run on separate devices, so an end or stop request here arrives without its begin or start
// and is still answered. The lengths include the code byte: REGION_INFO is 18 fixed bytes, 5
// satellite numbers and 42 bytes of settings, 65 in all. The LCD writes use parentheses, as in
// Payload(21, LCD_WRITE_1), to get 21 copies of the code byte; braces would make a payload of two
// bytes.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, DeviceAnswers,
    testing::Values(
        AnswerCase{"Connect", {CONNECT}, 2}, AnswerCase{"AntennaInfo", {ANTENNA_INFO}, 50},
        AnswerCase{"RegionInfoFiveSatellites", {REGION_INFO}, 65},
        AnswerCase{"SatelliteInfo", {SATELLITE_INFO, 0}, 43},
        AnswerCase{"SatelliteInfoBeyondRegion", {SATELLITE_INFO, 19}, 43},
        AnswerCase{"DataLoadRegion", RegionBlockRequest(DATA_LOAD_REGION, 0, 3, "X", {1}, 0), 1},
        AnswerCase{"DataLoadSatellite", SatelliteBlockRequest(DATA_LOAD_SATELLITE, 1, "A", 1, 'E'),
                   1},
        AnswerCase{"DataLoadEnd", {DATA_LOAD_END}, 1},
        AnswerCase{"DataUpdateBegin", UpdateBeginRequest(0, 0), 1},
        AnswerCase{"DataUpdateRegion", RegionBlockRequest(DATA_UPDATE_REGION, 0, 0, "X", {}, 0), 1},
        AnswerCase{"DataUpdateSatellite",
                   SatelliteBlockRequest(DATA_UPDATE_SATELLITE, 1, "A", 1, 'E'), 1},
        AnswerCase{"DataUpdateEnd", {DATA_UPDATE_END}, 1}, AnswerCase{"Status", {STATUS}, 25},
        AnswerCase{"AntennaRestart", {ANTENNA_RESTART}, 1},
        AnswerCase{"SetupMode", {SETUP_MODE}, 11},
        AnswerCase{"TargetChange", {TARGET_CHANGE, 1}, 1},
        AnswerCase{"EditSatellite", EditSatelliteRequest(0, "NEW"), 1},
        AnswerCase{"LocalFrequencyUniversal", {SET_LOCAL_FREQUENCY, 1}, 1},
        AnswerCase{"LocalFrequencySingle", {SET_LOCAL_FREQUENCY, 0, 0x26, 0x16}, 1},
        AnswerCase{"Diseqc", {SET_DISEQC, 2}, 1},
        AnswerCase{"DiagnosisStart", {DIAGNOSIS_START}, 1},
        AnswerCase{"DiagnosisStop", {DIAGNOSIS_STOP}, 1},
        AnswerCase{"MoveToPosition", {MOVE_TO_POSITION, '+', 0x23, 0x28, '-', 0, 100}, 1},
        AnswerCase{"MoveAz", MoveAzimuth(-1250), 1}, AnswerCase{"MoveEl", {MOVE_EL, '+', 0, 1}, 1},
        AnswerCase{"MoveSkew", {MOVE_SKEW, '-', 0, 1}, 1},
        AnswerCase{"AntennaParameters", ParametersRequest(), 1},
        AnswerCase{"FactorySetting", {FACTORY_SETTING}, 3},
        AnswerCase{"LcdWrite1", Payload(21, LCD_WRITE_1), 1},
        AnswerCase{"LcdWrite2", Payload(81, LCD_WRITE_2), 1},
        AnswerCase{"LcdWrite5", Payload(13, LCD_WRITE_5), 1},
        AnswerCase{"LcdRead1", {LCD_READ_1}, 21}, AnswerCase{"LcdRead2", {LCD_READ_2}, 81},
        AnswerCase{"LcdRead3", {LCD_READ_3}, 81}, AnswerCase{"LcdRead4", {LCD_READ_4}, 81},
        AnswerCase{"LcdRead5", {LCD_READ_5}, 13},
        // Codes the ACU does not take: none, the gap, its own requests and reports, beyond 42.
        AnswerCase{"EmptyFrame", {0}, 0}, AnswerCase{"Code5", {5}, 0},
        AnswerCase{"DataLoadBeginFromController", {DATA_LOAD_BEGIN}, 0},
        AnswerCase{"DiagnosisItem", {DIAGNOSIS_ITEM, 1}, 0},
        AnswerCase{"DiagnosisResult", {DIAGNOSIS_RESULT, 1, 'P'}, 0},
        AnswerCase{"FactoryProgress", {FACTORY_PROGRESS, 0, 1}, 0},
        AnswerCase{"FactoryDone", {FACTORY_DONE}, 0}, AnswerCase{"Code43", {43}, 0},
        AnswerCase{"Code255", {255}, 0}),
    [](const testing::TestParamInfo<AnswerCase>& answer) { return answer.param.name; });

// GPS values are in hundredths of a degree, so 868 'E' is 8.68 E. Each axis takes three bytes, a
// sign and a magnitude, with azimuth at 16, elevation at 19 and skew at 22, which fills the 25
// bytes.
TEST(AcuDevice, StatusLayoutCarriesStatePositionAndReceiver) {
    AcuDevice device(0);
    const Payload s = Ask(device, {STATUS}, kSettledMs);
    const PayloadView v = View(s);
    EXPECT_EQ(v.At(1), 0);  // target index
    EXPECT_EQ(v.At(2), kTracking);
    EXPECT_EQ(v.At(5), 1);  // GPS linked
    EXPECT_EQ(v.U16(6), 868);
    EXPECT_EQ(v.At(8), 'E');
    EXPECT_EQ(v.U16(9), 5011);
    EXPECT_EQ(v.At(11), 'N');
    EXPECT_EQ(v.U16(12), 1340);
    // Frankfurt to a satellite at 19.2 E: about south-south-east, 31.7 degrees up.
    EXPECT_EQ(v.At(16), '+');
    // The position is computed, so the check allows 30 hundredths, or 0.3 degrees, around 166.40.
    EXPECT_NEAR(v.U16(17), 16640, 30);
    EXPECT_EQ(v.At(19), '+');
    EXPECT_NEAR(v.U16(20), 3170, 30);
}

// Nothing is asked between the two moments: the device has to pass through initialising and
// searching on its own when the second request brings a much later time.
TEST(AcuDevice, ConnectAnswersTheAntennaState) {
    AcuDevice device(0);
    EXPECT_EQ(Ask(device, {CONNECT}, 10), (Payload{CONNECT, kInitialise}));
    EXPECT_EQ(Ask(device, {CONNECT}, kSettledMs), (Payload{CONNECT, kTracking}));
}

// The device starts at 1000, which shows that the phases count from its construction and not from
// time 0. Each boundary belongs to the next state: one millisecond before it the old state still
// holds. Tracking at the last boundary also needs the dish to have arrived within the shortest
// search.
TEST(AcuDevice, StatesProgressFromInitialiseThroughSearchToTracking) {
    AcuDevice device(1000);
    auto stateAt = [&](int64_t ms) { return Ask(device, {STATUS}, 1000 + ms)[2]; };
    EXPECT_EQ(stateAt(0), kInitialise);
    EXPECT_EQ(stateAt(AntennaMotion::kInitialiseMs - 1), kInitialise);
    EXPECT_EQ(stateAt(AntennaMotion::kInitialiseMs), kSearch);
    EXPECT_EQ(stateAt(AntennaMotion::kInitialiseMs + AntennaMotion::kMinSearchMs - 1), kSearch);
    EXPECT_EQ(stateAt(AntennaMotion::kInitialiseMs + AntennaMotion::kMinSearchMs), kTracking);
}

TEST(AcuDevice, SignalIsStrongerWhileTracking) {
    AcuDevice device(0);
    // View only points into the payload, and the answer here is a temporary that dies at the end
    // of the statement. The number must therefore be read out in the same expression; a kept view
    // would dangle.
    const uint16_t searching =
        View(Ask(device, {STATUS}, AntennaMotion::kInitialiseMs + 10)).U16(3);
    const uint16_t tracking = View(Ask(device, {STATUS}, kSettledMs)).U16(3);
    EXPECT_GT(tracking, searching);
    EXPECT_GT(searching, 0);
}

TEST(AcuDevice, RestartRunsTheStatesAgain) {
    AcuDevice device(0);
    ASSERT_EQ(Ask(device, {ANTENNA_RESTART}, kSettledMs), Payload{ANTENNA_RESTART});
    EXPECT_EQ(Ask(device, {STATUS}, kSettledMs + 1)[2], kInitialise);
    // This is kSettledMs after the restart, enough for a second full run of initialising and
    // searching with 100 ms to spare.
    EXPECT_EQ(Ask(device, {STATUS}, 2 * kSettledMs)[2], kTracking);
}

// The answer is the code, the state and the same nine position bytes that end a STATUS answer.
// Both requests carry the same time, so the dish cannot move between them and the bytes must match
// exactly.
TEST(AcuDevice, SetupModeStopsAndReportsThePosition) {
    AcuDevice device(0);
    const Payload status = Ask(device, {STATUS}, kSettledMs);
    const Payload setup = Ask(device, {SETUP_MODE}, kSettledMs);
    ASSERT_EQ(setup.size(), 11u);
    EXPECT_EQ(setup[1], kStopSetup);
    EXPECT_EQ(Payload(setup.begin() + 2, setup.end()), Payload(status.begin() + 16, status.end()));
    EXPECT_EQ(Ask(device, {STATUS}, 10 * kSettledMs)[2], kStopSetup);  // stays stopped
}

TEST(AcuDevice, TargetChangeSearchesForTheNewTargetAndMovesThere) {
    AcuDevice device(0);
    const uint16_t azimuthBefore = View(Ask(device, {STATUS}, kSettledMs)).U16(17);
    ASSERT_EQ(Ask(device, {TARGET_CHANGE, 1}, kSettledMs), Payload{TARGET_CHANGE});
    const Payload searching = Ask(device, {STATUS}, kSettledMs + 1);
    EXPECT_EQ(searching[1], 1);
    EXPECT_EQ(searching[2], kSearch);
    // Ten seconds leave room for both the shortest search and the slew, since tracking begins only
    // when the dish has arrived.
    const Payload tracking = Ask(device, {STATUS}, kSettledMs + 10000);
    EXPECT_EQ(tracking[2], kTracking);
    // 13.0 E lies further west than 19.2 E: the dish turns toward the south.
    EXPECT_GT(View(tracking).U16(17), azimuthBefore + 500);
    EXPECT_EQ(device.CurrentRegion().targetIndex, 1);
}

// The region holds five satellites with indices 0 to 4, so 5 is the first index outside it.
TEST(AcuDevice, TargetChangeBeyondTheRegionKeepsTheTarget) {
    AcuDevice device(0);
    Ask(device, {TARGET_CHANGE, 5}, kSettledMs);
    EXPECT_EQ(device.CurrentRegion().targetIndex, 0);
}

// Setup mode comes first so that the dish stands still before the move. The start is read after
// the move request but at the same millisecond, when no distance has been covered yet.
TEST(AcuDevice, MovesStopTrackingAndSlewAtFiniteSpeed) {
    AcuDevice device(0);
    Ask(device, {SETUP_MODE}, kSettledMs);
    ASSERT_EQ(Ask(device, MoveAzimuth(15000), kSettledMs), Payload{MOVE_AZ});
    const double start = device.Antenna().Position().azimuth;
    // Reading Position() passes no time to the device; this request is what carries the motion
    // forward. Half a second covers half of kDegreesPerSecond, and the azimuth falls because 150
    // lies below the starting 166.4 or so.
    Ask(device, {STATUS}, kSettledMs + 500);
    EXPECT_NEAR(device.Antenna().Position().azimuth, start - AntennaMotion::kDegreesPerSecond / 2,
                1e-6);
    const Payload done = Ask(device, {STATUS}, kSettledMs + 10000);
    EXPECT_EQ(done[2], kStopSetup);
    EXPECT_EQ(View(done).U16(17), 15000);
}

// The move is sent while tracking, without setup mode, and must itself leave the antenna stopped.
// 0x2328 is 9000, or 90.00 degrees. Skew is not part of the request, so the comparison ends before
// it.
TEST(AcuDevice, MoveToPositionSetsAzimuthAndElevation) {
    AcuDevice device(0);
    Ask(device, {MOVE_TO_POSITION, '+', 0x23, 0x28, '-', 0, 100}, kSettledMs);
    const Payload done = Ask(device, {STATUS}, kSettledMs + 20000);
    EXPECT_EQ(done[2], kStopSetup);
    EXPECT_EQ(Payload(done.begin() + 16, done.begin() + 22),
              (Payload{'+', 0x23, 0x28, '-', 0, 100}));  // AZ 90.00, EL -1.00
}

// Item 4 is set to fail. The ten items give two reports each, the item and then its result, and a
// closing item 11 makes 21.
TEST(AcuDevice, DiagnosisReportsEveryItemThenTheEnd) {
    AcuDevice device(0, DeviceSettings{4});
    ASSERT_EQ(Ask(device, {DIAGNOSIS_START}, 100), Payload{DIAGNOSIS_START});
    EXPECT_EQ(Ask(device, {STATUS}, 101)[2], kDiagnosis);

    std::vector<Payload> reports;
    // The loop ends when no report is pending, which NextReportDueMs shows by returning an empty
    // optional. The assertion inside bounds it, so a schedule that kept refilling would fail the
    // test and not hang it.
    for (int64_t t = 100; device.NextReportDueMs(); t += 10) {
        for (Payload& report : device.Tick(t)) {
            reports.push_back(std::move(report));
        }
        ASSERT_LT(t, 100000) << "the diagnosis never ends";
    }
    ASSERT_EQ(reports.size(), 21u);
    for (uint8_t item = 1; item <= 10; ++item) {
        // Item n sits at 2(n - 1) with its result right behind: item 4 is at index 6 and its 'F'
        // at index 7.
        EXPECT_EQ(reports[2 * (item - 1)], (Payload{DIAGNOSIS_ITEM, item}));
        EXPECT_EQ(reports[2 * (item - 1) + 1],
                  (Payload{DIAGNOSIS_RESULT, item, static_cast<uint8_t>(item == 4 ? 'F' : 'P')}));
    }
    EXPECT_EQ(reports[20], (Payload{DIAGNOSIS_ITEM, 11}));

    ASSERT_EQ(Ask(device, {DIAGNOSIS_STOP}, 20000), Payload{DIAGNOSIS_STOP});
    EXPECT_EQ(Ask(device, {STATUS}, 20001)[2], kStopSetup);
}

// The first report falls due one full step after the start. Once stopped, the device must drop the
// rest of the schedule, so even a very late Tick returns nothing.
TEST(AcuDevice, DiagnosisStopCancelsTheRemainingReports) {
    AcuDevice device(0);
    Ask(device, {DIAGNOSIS_START}, 0);
    EXPECT_EQ(device.Tick(kDiagnosisStepMs), (std::vector<Payload>{{DIAGNOSIS_ITEM, 1}}));
    Ask(device, {DIAGNOSIS_STOP}, kDiagnosisStepMs + 1);
    EXPECT_FALSE(device.NextReportDueMs());
    EXPECT_TRUE(device.Tick(100000).empty());
}

// DiSEqC is first set to 2 so that reading 0 at the end proves the reset. A single late Tick
// returns all overdue reports in order: one for each step, then the final one.
TEST(AcuDevice, FactorySettingReportsProgressThenDoneAndRestoresTheData) {
    AcuDevice device(0);
    Ask(device, {SET_DISEQC, 2}, 0);
    ASSERT_EQ(Ask(device, {FACTORY_SETTING}, 0), (Payload{FACTORY_SETTING, 0, kFactorySteps}));
    const std::vector<Payload> reports = device.Tick(100000);
    ASSERT_EQ(reports.size(), kFactorySteps + 1u);
    for (uint16_t done = 1; done <= kFactorySteps; ++done) {
        EXPECT_EQ(reports[done - 1], (Payload{FACTORY_PROGRESS, 0, static_cast<uint8_t>(done)}));
    }
    EXPECT_EQ(reports.back(), Payload{FACTORY_DONE});
    EXPECT_EQ(device.CurrentRegion().diseqcMode, 0);
}

// A step's report is due exactly at the step's time, not one millisecond earlier, and after the
// first is taken the next one is due at twice the step.
TEST(AcuDevice, FactoryReportsAreSpacedInTime) {
    AcuDevice device(0);
    Ask(device, {FACTORY_SETTING}, 0);
    EXPECT_TRUE(device.Tick(kFactoryStepMs - 1).empty());
    EXPECT_EQ(device.Tick(kFactoryStepMs).size(), 1u);
    EXPECT_EQ(device.NextReportDueMs(), 2 * kFactoryStepMs);
}

// Adding the block number to the first code relies on the five write codes being consecutive, and
// likewise the read codes. Sizes leave out the code byte.
TEST(AcuDevice, LcdWriteThenReadReturnsTheTexts) {
    AcuDevice device(0);
    const std::array<size_t, 5> sizes = {20, 80, 80, 80, 12};
    for (uint8_t block = 0; block < 5; ++block) {
        Payload write{static_cast<uint8_t>(LCD_WRITE_1 + block)};
        for (size_t i = 0; i < sizes[block]; ++i) {
            // Each block starts at a different letter, for example 'A' for block 0 and 'H' for
            // block 1, and the text runs on through the alphabet from there.
            write.push_back(static_cast<uint8_t>('A' + (block * 7 + i) % 26));
        }
        ASSERT_EQ(Ask(device, write, 0), Payload{write[0]});
        Payload read = Ask(device, {static_cast<uint8_t>(LCD_READ_1 + block)}, 0);
        // The two payloads should differ only in their code byte, so it is evened out before
        // comparing the whole.
        read[0] = write[0];
        EXPECT_EQ(read, write) << "block " << block + 1;
    }
}

TEST(AcuDevice, LcdReadsStartWithADefaultText) {
    AcuDevice device(0);
    const Payload company = Ask(device, {LCD_READ_1}, 0);
    EXPECT_EQ(std::string(company.begin() + 1, company.end()), "TVRO ANTENNA SYSTEMS");
}

// Two bytes arrive where 81 are needed. The request is still answered with its code, so the answer
// does not tell the controller that the text was refused. The texts are copied beforehand to have
// something to compare with.
TEST(AcuDevice, ShortLcdWriteChangesNothing) {
    AcuDevice device(0);
    const LcdTexts before = device.Lcd();
    EXPECT_EQ(Ask(device, {LCD_WRITE_2, 'X'}, 0), Payload{LCD_WRITE_2});
    EXPECT_EQ(device.Lcd(), before);
}

TEST(AcuDevice, EditsShowInLaterRegionAndSatelliteAnswers) {
    AcuDevice device(0);
    Ask(device, {SET_LOCAL_FREQUENCY, 0, 0x26, 0x16}, 0);  // single band, 9750
    Ask(device, {SET_DISEQC, 1}, 0);
    Ask(device, ParametersRequest(), 0);
    Ask(device, EditSatelliteRequest(2, "EDITED"), 0);

    const Payload region = Ask(device, {REGION_INFO}, 0);
    const PayloadView r = View(region);
    // The settings start after 18 fixed bytes and one byte for each satellite number, so their
    // offset moves with the region's satellite count; here there are five.
    const size_t m = 18 + 5;
    EXPECT_EQ(r.At(m), 0);
    EXPECT_EQ(r.U16(m + 1), 9750);
    EXPECT_EQ(r.At(m + 7), 1);
    // Model code 2 takes parameter set 2.
    EXPECT_EQ(r.U16(m + 14), 175);
    EXPECT_EQ(r.U16(m + 16), 321);
    EXPECT_EQ(r.U16(m + 18), 654);
    EXPECT_EQ(r.U16(m + 8), 150);  // set 1 unchanged
    // These ten bytes are the two signed adjustments, three bytes each, and the two times, two
    // bytes each.
    EXPECT_EQ(Payload(region.begin() + m + 26, region.begin() + m + 36),
              (Payload{'-', 0, 25, '+', 0, 50, 0, 11, 0, 22}));

    const Payload satellite = Ask(device, {SATELLITE_INFO, 2}, 0);
    EXPECT_EQ(satellite[2], 3);  // the library number of working index 2 stays
    EXPECT_EQ(std::string(satellite.begin() + 3, satellite.begin() + 13), "EDITED    ");
    EXPECT_EQ(View(satellite).U16(13), 300);
    EXPECT_EQ(satellite[15], 'W');
}

// Pins down the answer for an untouched device. The name fills 12 bytes, so the 11 letters and
// spaces of WEST EUROPE are followed by one padding space.
TEST(AcuDevice, RegionInfoLayout) {
    AcuDevice device(0);
    const Payload region = Ask(device, {REGION_INFO}, 0);
    const PayloadView r = View(region);
    EXPECT_EQ(r.At(1), 0);
    EXPECT_EQ(r.At(2), 0);
    EXPECT_EQ(r.At(3), 3);  // regions of Europe
    EXPECT_EQ(std::string(region.begin() + 4, region.begin() + 16), "WEST EUROPE ");
    EXPECT_EQ(r.At(16), 5);
    EXPECT_EQ(r.At(17), 0);
    EXPECT_EQ(Payload(region.begin() + 18, region.begin() + 23), (Payload{1, 2, 3, 4, 5}));
    const size_t m = 23;
    EXPECT_EQ(r.At(m), 1);  // universal
    EXPECT_EQ(r.U16(m + 3), 9750);
    EXPECT_EQ(r.U16(m + 5), 10600);
    EXPECT_EQ(r.U16(m + 36), 868);
    EXPECT_EQ(r.At(m + 38), 'E');
    EXPECT_EQ(r.U16(m + 39), 5011);
    EXPECT_EQ(r.At(m + 41), 'N');
}

// Blocks are gathered apart from the live data and take effect together at DATA_UPDATE_END. The
// region named in the begin request must then be the current one.
TEST(AcuDevice, UploadedDataBecomesTheDevicesDataAtTheEnd) {
    AcuDevice device(0);
    Ask(device, UpdateBeginRequest(1, 3), 0);
    Ask(device, RegionBlockRequest(DATA_UPDATE_REGION, 1, 3, "NEW REGION", {40, 41}, 1), 0);
    Ask(device, SatelliteBlockRequest(DATA_UPDATE_SATELLITE, 40, "FORTY", 400, 'E'), 0);
    Ask(device, SatelliteBlockRequest(DATA_UPDATE_SATELLITE, 41, "FORTY-ONE", 410, 'W'), 0);
    EXPECT_EQ(Ask(device, {REGION_INFO}, 0)[1], 0) << "nothing changes before the end";

    ASSERT_EQ(Ask(device, {DATA_UPDATE_END}, 0), Payload{DATA_UPDATE_END});
    const Payload region = Ask(device, {REGION_INFO}, 0);
    const PayloadView r = View(region);
    EXPECT_EQ(r.At(1), 1);
    EXPECT_EQ(r.At(2), 3);
    EXPECT_EQ(r.At(3), 4);  // the header's count for Asia
    EXPECT_EQ(std::string(region.begin() + 4, region.begin() + 16), "NEW REGION  ");
    EXPECT_EQ(Payload(region.begin() + 16, region.begin() + 20), (Payload{2, 1, 40, 41}));
    // Two satellites this time, so the settings begin at 18 + 2.
    const size_t m = 20;
    EXPECT_EQ(r.At(m + 7), 2);  // DiSEqC
    // The bytes 1, 19 are 256 + 19 = 275, or +2.75 degrees.
    EXPECT_EQ(Payload(region.begin() + m + 26, region.begin() + m + 32),
              (Payload{'-', 0, 150, '+', 1, 19}));
    EXPECT_EQ(r.U16(m + 36), 1234);
    EXPECT_EQ(r.At(m + 41), 'S');

    const Payload satellite = Ask(device, {SATELLITE_INFO, 1}, 0);
    EXPECT_EQ(satellite[2], 41);
    EXPECT_EQ(std::string(satellite.begin() + 3, satellite.begin() + 13), "FORTY-ONE ");
    EXPECT_EQ(device.Data().dataId, 7);
}

// No region is selected in this sequence, so the new one is stored but the current key stays.
// Region indices start at 0, which is why region 4 goes with a count of 5.
TEST(AcuDevice, LoadUploadWithoutSelectionKeepsTheCurrentRegion) {
    AcuDevice device(0);
    Ask(device, RegionBlockRequest(DATA_LOAD_REGION, 2, 4, "ISLANDS", {50}, 0), 0);
    Ask(device, SatelliteBlockRequest(DATA_LOAD_SATELLITE, 50, "FIFTY", 500, 'E'), 0);
    Ask(device, {DATA_LOAD_END}, 0);
    EXPECT_EQ(device.Data().current, (RegionKey{0, 0}));
    ASSERT_TRUE(device.Data().regions.contains({2, 4}));
    EXPECT_EQ(device.Data().regionsPerContinent[2], 5);
    EXPECT_EQ(device.Data().satellites.at(50).longitude10, 500);
}

// Three separate reasons for refusal: 21 satellite numbers, continent 6, and a block one byte
// short. Each still gets its code back, and comparing the whole region map shows both added and
// overwritten regions.
TEST(AcuDevice, MalformedUploadBlocksAreAnsweredButNotStored) {
    AcuDevice device(0);
    const AcuData before = device.Data();
    Payload tooMany =
        RegionBlockRequest(DATA_LOAD_REGION, 0, 1, "X", std::vector<uint8_t>(21, 1), 0);
    Payload badContinent = RegionBlockRequest(DATA_LOAD_REGION, 6, 0, "X", {1}, 0);
    Payload cut = RegionBlockRequest(DATA_LOAD_REGION, 0, 1, "X", {1}, 0);
    cut.pop_back();
    for (const Payload& request : {tooMany, badContinent, cut}) {
        EXPECT_EQ(Ask(device, request, 0), Payload{DATA_LOAD_REGION});
    }
    Ask(device, {DATA_LOAD_END}, 0);
    EXPECT_EQ(device.Data().regions, before.regions);
}

}  // namespace
}  // namespace orv::acusim
