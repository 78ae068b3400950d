// ShowTargetPanel on the window: the texts reach their controls, "leave as is" leaves them.
#include <gtest/gtest.h>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/main_dialog.h"

namespace orv::test {
namespace {

using namespace main_dlg;

TEST_F(MainWindowTest, HandshakeShowsTheAcuTargetInThePanel) {
    ConnectWithHandshake();
    const int target = window->Data().selection.target_index;
    const std::string name = window->GetItemText(kSatelliteCombo, target);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(window->GetText(kTargetName).rfind(name + " ", 0), 0u)
        << window->GetText(kTargetName);
    EXPECT_EQ(window->GetCurSel(kSatelliteCombo), target);
    EXPECT_FALSE(window->GetText(kTransponderLine).empty());
    EXPECT_FALSE(window->GetText(kFrequency).empty());
    EXPECT_EQ(window->GetText(kSignal), std::to_string(window->Data().acu_status.signal_level));
    EXPECT_FALSE(window->AntennaInformationPage().GetText(antenna_information::kReceiver).empty());
}

TEST_F(MainWindowTest, StartValuesShowTheTextsOfValueZero) {
    ports.clear();
    window->ShowTargetPanel(0, 0, 0);
    EXPECT_EQ(window->GetText(kTargetName), " 0.0");
    EXPECT_EQ(window->GetText(kTransponderLine), "V(R) LowBand");
    EXPECT_EQ(window->GetText(kFrequency), "0");
    EXPECT_EQ(window->GetText(kVerification), "Signal Level");
    EXPECT_EQ(window->GetText(kPolarisation), "Auto");
    EXPECT_EQ(window->GetText(kTone), "Auto");
    EXPECT_EQ(window->GetText(kDiseqc), "Not Use");
    EXPECT_EQ(window->GetText(kLocalFrequency), "0");
    EXPECT_EQ(window->GetText(kSignal), "0");
    EXPECT_EQ(window->GetText(kReceiver), "13V    0kHz");
    EXPECT_EQ(window->AntennaInformationPage().GetText(antenna_information::kReceiver), "Not");
}

TEST_F(MainWindowTest, OutOfRangeValuesLeaveTheirControlsAsTheyWere) {
    ports.clear();
    window->ShowTargetPanel(0, 0, 0);
    SatelliteRecord& s = window->Data().WorkingSatellites[0];
    s.polarisation = 3;
    s.tone = 1;
    s.verification = 9;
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
    EXPECT_EQ(window->GetText(kSignal), "512");
}

TEST_F(MainWindowTest, ATargetIndexBeyondTheWorkingTableKeepsTheSatelliteFields) {
    ports.clear();
    window->ShowTargetPanel(0, 0, 0);
    window->Data().acu_status.receiver_18v = 1;
    window->ShowTargetPanel(200, 0, 0);
    EXPECT_EQ(window->GetText(kTargetName), " 0.0");
    EXPECT_EQ(window->GetText(kReceiver), "18V    0kHz");
}

}  // namespace
}  // namespace orv::test
