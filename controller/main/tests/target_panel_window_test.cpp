// ShowTargetPanel on the window: the texts reach their controls, "leave as is" leaves them.
#include <gtest/gtest.h>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/main_dialog.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// Expected texts are built from the data the handshake left behind, so the test follows whatever
// target and signal level the fixture's unit reports.
TEST_F(MainWindowTest, HandshakeShowsTheAcuTargetInThePanel) {
    ConnectWithHandshake();
    const int target = window->Data().selection.target_index;
    const std::string name = window->GetItemText(kSatelliteCombo, target);
    // An empty name would reduce the prefix check below to a single space, which the text of an
    // unnamed satellite also passes.
    ASSERT_FALSE(name.empty());
    // rfind with position 0 can match only at the start, so this is a "starts with" check: the
    // name, one space, then the rest of the text, which is not compared.
    EXPECT_EQ(window->GetText(kTargetName).rfind(name + " ", 0), 0u)
        << window->GetText(kTargetName);
    EXPECT_EQ(window->GetCurSel(kSatelliteCombo), target);
    EXPECT_FALSE(window->GetText(kTransponderLine).empty());
    EXPECT_FALSE(window->GetText(kFrequency).empty());
    EXPECT_EQ(window->GetText(kSignal), std::to_string(window->Data().acu_status.signal_level));
    EXPECT_FALSE(window->AntennaInformationPage().GetText(antenna_information::kReceiver).empty());
}

// Every value behind the panel is still 0, and 0 is a valid choice with its own text: verification
// 0 reads "Signal Level", DiSEqC mode 0 "Not Use", polarisation and tone 0 "Auto".
TEST_F(MainWindowTest, StartValuesShowTheTextsOfValueZero) {
    ports.clear();
    // Index 0 counts as a target only when the region has at least one satellite; with a count of
    // 0 the satellite fields would be blank.
    window->Data().CurrentRegion().satellite_count = 1;
    window->ShowTargetPanel(0, 0, 0);
    // The zero-filled name adds no characters, so the text begins with the separating space,
    // followed by longitude 0.
    EXPECT_EQ(window->GetText(kTargetName), " 0.0");
    EXPECT_EQ(window->GetText(kTransponderLine), "V(R) LowBand");
    EXPECT_EQ(window->GetText(kFrequency), "0");
    EXPECT_EQ(window->GetText(kVerification), "Signal Level");
    EXPECT_EQ(window->GetText(kPolarisation), "Auto");
    EXPECT_EQ(window->GetText(kTone), "Auto");
    EXPECT_EQ(window->GetText(kDiseqc), "Not Use");
    EXPECT_EQ(window->GetText(kLocalFrequency), "0");
    EXPECT_EQ(window->GetText(kSignal), "0");
    // This line comes from the unit's status, not from the satellite: receiver_18v 0 gives 13V and
    // receiver_22khz 0 gives 0kHz.
    EXPECT_EQ(window->GetText(kReceiver), "13V    0kHz");
    EXPECT_EQ(window->AntennaInformationPage().GetText(antenna_information::kReceiver), "Not");
}

TEST_F(MainWindowTest, OutOfRangeValuesLeaveTheirControlsAsTheyWere) {
    ports.clear();
    window->Data().CurrentRegion().satellite_count = 1;
    // The first call gives the controls known texts; the second, with bad values, must leave some
    // of them in place.
    window->ShowTargetPanel(0, 0, 0);
    SatelliteRecord& s = window->Data().WorkingSatellites[0];
    // Polarisation goes up to 2, so 3 has no text. Tone 1 is valid and is still shown as "0kHz",
    // yet the pair of both selects no transponder.
    s.polarisation = 3;
    s.tone = 1;
    s.verification = 9;
    // This is the slot the panel showed before. If the invalid pair fell back to it, the frequency
    // would read 11111 instead of 0.
    s.transponders[kVerticalLow].frequency = 11111;
    window->Data().CurrentRegion().diseqc_mode = 7;
    window->Data().acu_status.signal_level = 512;
    window->ShowTargetPanel(0, 0, 0);
    EXPECT_EQ(window->GetText(kTransponderLine), "V(R) LowBand");
    EXPECT_EQ(window->GetText(kFrequency), "0") << "pair (3, 1) chooses no transponder";
    EXPECT_EQ(window->GetText(kVerification), "Signal Level");
    EXPECT_EQ(window->GetText(kPolarisation), "Auto");
    EXPECT_EQ(window->GetText(kTone), "0kHz");
    EXPECT_EQ(window->GetText(kDiseqc), "Not Use");
    // A bad value holds back its own control only; the signal level of the same call is still
    // written.
    EXPECT_EQ(window->GetText(kSignal), "512");
}

// The satellite fields of every target control, in the panel's order.
constexpr int kSatelliteFields[] = {kTargetName,    kTransponderLine, kFrequency,    kSymbolRate,
                                    kNid,           kVerification,    kPolarisation, kTone,
                                    kLocalFrequency};

TEST_F(MainWindowTest, ATargetIndexBeyondTheWorkingTableShowsNoTarget) {
    ports.clear();
    window->Data().CurrentRegion().satellite_count = 1;
    window->ShowTargetPanel(0, 0, 0);
    // The fields must hold text first, or finding them empty below would not show that they were
    // cleared.
    ASSERT_EQ(window->GetText(kTargetName), " 0.0");
    // Changing the status from 13 V to 18 V shows that the receiver line is still updated when
    // there is no target.
    window->Data().acu_status.receiver_18v = 1;
    // 20 is the first index past the 20 working satellites, 200 lies far beyond them, and -1 is
    // below the table.
    for (int target : {200, 20, -1}) {
        window->ShowTargetPanel(target, 0, 0);
        for (int id : kSatelliteFields) {
            EXPECT_EQ(window->GetText(id), "") << "target " << target << ", control " << id;
        }
        EXPECT_EQ(window->GetText(kReceiver), "18V    0kHz");
    }
}

// A target index from the region's satellite count up to 19 named a working satellite left over
// from an earlier region: its longitude and transponder showed, with no name.
TEST_F(MainWindowTest, ATargetIndexAtOrBeyondTheRegionsSatelliteCountShowsNoTarget) {
    ConnectWithHandshake();
    ControllerData& data = window->Data();
    const int count = data.CurrentRegion().satellite_count;
    ASSERT_GT(count, 0);
    // At least one slot must lie between the region's count and the table's end, or both loops
    // below would run zero times and check nothing.
    ASSERT_LT(count, kRegionSatellites);
    for (int i = count; i < kRegionSatellites; ++i) {
        SatelliteRecord& stale = data.WorkingSatellites[i];  // an earlier region's satellite
        stale.longitude = 160.0;
        stale.hemisphere = 'W';
        stale.transponders[kVerticalLow].frequency = 12345;
    }
    for (int target = count; target < kRegionSatellites; ++target) {
        // The ACU reports the target index in every STATUS answer.
        std::vector<uint8_t> status(25, 0);
        status[0] = STATUS;
        status[1] = static_cast<uint8_t>(target);
        status[2] = 4;
        Receive(status);
        // The answer must have been accepted with this index; otherwise blank fields could be left
        // over from the round before.
        ASSERT_EQ(data.selection.target_index, target);
        for (int id : kSatelliteFields) {
            EXPECT_EQ(window->GetText(id), "") << "target " << target << ", control " << id;
        }
    }
    // Back to a satellite of the region.
    std::vector<uint8_t> status(25, 0);
    // Index 0 after the blank rounds shows that clearing the panel is not final: the next valid
    // target fills it again.
    status[0] = STATUS;
    status[1] = 0;
    Receive(status);
    EXPECT_EQ(window->GetText(kTargetName).rfind(window->GetItemText(kSatelliteCombo, 0) + " ", 0),
              0u);
    EXPECT_NE(window->GetText(kFrequency), "");
}

}  // namespace
}  // namespace orv::test
