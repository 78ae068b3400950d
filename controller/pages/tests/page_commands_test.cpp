// Every page command behind the setup-mode guard; Disconnect and a lost link end every pending
// re-send.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "controller/model/controller_data.h"
#include "controller/pages/tests/page_fixture.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/satellite_information_page.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

// Drives page buttons through a window wired to an in-process ACU, a hand-moved clock and recorded
// prompts, then judges the result by bytes written, timers running, messages shown, and lamp and
// text state. One table of commands is run three times: unconnected, connected outside setup mode,
// and in setup mode. The remaining tests start commands or fill the fields first, then cut the
// link by button or by loss and check what is left. Order matters throughout: the fixture's
// connect step clears earlier bytes and prompts, and the ACU answers when Serve is called.
struct PageCommand {
    int page;
    int button;
    // Serves twice: as the first byte of the request and as the id of the timer that repeats it,
    // so one value checks both.
    uint8_t code;
};

// Several buttons share a code, such as the three that send SET_DISEQC, so failure messages print
// the button id, which singles out the row.
constexpr PageCommand kCommands[] = {
    {kSatelliteInformationPageIndex, satellite_information::kEditSatelliteInformation,
     EDIT_SATELLITE},
    {kSatelliteInformationPageIndex, satellite_information::kSetLocalFrequency,
     SET_LOCAL_FREQUENCY},
    {kSatelliteInformationPageIndex, satellite_information::kDiseqcNotUse, SET_DISEQC},
    {kSatelliteInformationPageIndex, satellite_information::kDiseqcChangeBand, SET_DISEQC},
    {kSatelliteInformationPageIndex, satellite_information::kDiseqcChangeSatellite, SET_DISEQC},
    {kDiagnosisPageIndex, antenna_diagnosis::kStartStop, DIAGNOSIS_START},
    {kDiagnosisPageIndex, antenna_diagnosis::kGoToPosition, MOVE_TO_POSITION},
    {kDiagnosisPageIndex, antenna_diagnosis::kAzimuthCcw, MOVE_AZ},
    {kDiagnosisPageIndex, antenna_diagnosis::kAzimuthCw, MOVE_AZ},
    {kDiagnosisPageIndex, antenna_diagnosis::kElevationUp, MOVE_EL},
    {kDiagnosisPageIndex, antenna_diagnosis::kElevationDown, MOVE_EL},
    {kDiagnosisPageIndex, antenna_diagnosis::kSkewMinus, MOVE_SKEW},
    {kDiagnosisPageIndex, antenna_diagnosis::kSkewPlus, MOVE_SKEW},
    {kAntennaInformationPageIndex, antenna_information::kSetParameters, SET_ANTENNA_PARAMETERS},
};

using PageCommandsTest = PageTest;

TEST_F(PageCommandsTest, NotConnectedNothingHappens) {
    ports.clear();
    clock.Advance(200);
    // Set by hand so that the missing connection is the one thing left to stop a click. Without it
    // the setup-mode guard could hide a missing connection check.
    window->Data().acu_status.setup_mode = true;
    for (const PageCommand& c : kCommands) {
        ASSERT_TRUE(window_test::Click(Show(c.page), c.button)) << c.button;
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(port->written.empty());
    // The start/stop button is among those pressed; a press that goes nowhere must not flip its
    // state from 1.
    EXPECT_EQ(window->Data().diagnosis_button_state, 1);
}

TEST_F(PageCommandsTest, ConnectedOutsideSetupModeTellsTheOperatorAndSendsNothing) {
    Connected();
    // This also moves antenna_state to 4, because state 6 would pass the guard even with the flag
    // off.
    SetSetupMode(false);
    // A full copy, not a reference: the later comparison would otherwise compare the live data
    // with itself.
    const ControllerData before = window->Data();
    for (const PageCommand& c : kCommands) {
        prompts.ClearRecords();
        ASSERT_TRUE(window_test::Click(Show(c.page), c.button)) << c.button;
        // Exactly one message per click, which relies on the records being cleared at the top of
        // the loop. The ASSERT also protects the index 0 read that follows.
        ASSERT_EQ(Shown().size(), 1u) << c.button;
        EXPECT_EQ(Shown()[0],
                  (ShownMessage{" Not Setup mode !!! \r\n Try again after Setup mode !!!",
                                Buttons::Ok, Icon::Exclamation}));
        EXPECT_FALSE(window->IsTimerRunning(c.code));
    }
    EXPECT_TRUE(port->written.empty());
    const ControllerData& after = window->Data();
    // These fields belong to commands in the table. A handler that stored its new value before
    // asking the guard would send nothing yet still fail here.
    EXPECT_EQ(after.diagnosis_button_state, before.diagnosis_button_state);
    EXPECT_EQ(after.lnb_edit.diseqc_mode, before.lnb_edit.diseqc_mode);
    EXPECT_EQ(after.move_targets.azimuth, before.move_targets.azimuth);
    EXPECT_EQ(after.antenna_parameters.signal_lost_time,
              before.antenna_parameters.signal_lost_time);
}

TEST_F(PageCommandsTest, InSetupModeEachCommandSendsItsRequestAndStartsItsTimer) {
    ConnectedInSetupMode();
    for (const PageCommand& c : kCommands) {
        // Bytes of the previous row must go first, since the next check compares the whole list of
        // sent codes with a single entry.
        ForgetWritten();
        ASSERT_TRUE(window_test::Click(Show(c.page), c.button)) << c.button;
        ASSERT_EQ(SentCodes(), std::vector<uint8_t>{c.code}) << c.button;
        EXPECT_TRUE(window->IsTimerRunning(c.code)) << c.button;
        // The timer re-sends until the answer comes.
        clock.Advance(1000);
        // Counting one code instead of comparing the list leaves room for other traffic, such as
        // the STATUS timer's. The 2 is the click's own request plus one repeat after 1000 ms.
        const auto sent = SentCodes();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), c.code), 2) << c.button;
        // Lets the ACU answer; the answer is what ends the repeat timer. Rows sharing a code
        // depend on this, or a timer left by one row would satisfy the next row's check.
        Serve();
        EXPECT_FALSE(window->IsTimerRunning(c.code)) << c.button;
        SetSetupMode(true);  // a move's answer stops the antenna; keep the test in setup mode
    }
    EXPECT_TRUE(Shown().size() >= 1u) << "the completion messages";
}

TEST_F(PageCommandsTest, AntennaState6CountsAsSetupMode) {
    Connected();
    // Written field by field because SetSetupMode moves the flag and the state together and cannot
    // produce this mix.
    window->Data().acu_status.setup_mode = false;
    window->Data().acu_status.antenna_state = 6;
    ASSERT_TRUE(window_test::Click(Show(kSatelliteInformationPageIndex),
                                   satellite_information::kDiseqcNotUse));
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{SET_DISEQC});
    EXPECT_TRUE(Shown().empty());
}

// A re-send still pending when the link closes must not reach the next unit connected.
TEST_F(PageCommandsTest, DisconnectStopsEveryPendingResend) {
    ConnectedInSetupMode();
    ASSERT_TRUE(window_test::Click(Show(kSatelliteInformationPageIndex),
                                   satellite_information::kDiseqcChangeBand));
    // Leaves a page command and a main window command waiting together. Serve is not called before
    // the disconnect, since the answers would stop these timers and leave nothing to test.
    ASSERT_TRUE(window_test::Click(*window, main_dlg::kFactorySettingButton));
    ASSERT_TRUE(window->IsTimerRunning(SET_DISEQC));
    ASSERT_TRUE(window->IsTimerRunning(FACTORY_SETTING));
    ASSERT_TRUE(window->IsTimerRunning(STATUS));

    ASSERT_TRUE(window_test::Click(*window, main_dlg::kConnectButton));  // Disconnect
    // Sweeps the whole code range instead of the three timers checked above, so a command added
    // within the range is covered too.
    for (int code = 1; code <= kLastAcuCode; ++code) {
        EXPECT_FALSE(window->IsTimerRunning(code)) << code;
    }
    ForgetWritten();
    ASSERT_TRUE(window_test::Pick(*window, main_dlg::kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, main_dlg::kConnectButton));
    // Five times the 1000 ms repeat interval, long enough for a surviving timer to show itself.
    // Repeats of CONNECT are allowed, as the new unit has not been served.
    clock.Advance(5000);
    for (uint8_t code : SentCodes()) {
        EXPECT_EQ(code, CONNECT) << "only the new unit's CONNECT goes out";
    }
}

TEST_F(PageCommandsTest, ALostLinkStopsEveryPendingResend) {
    ConnectedInSetupMode();
    ASSERT_TRUE(window_test::Click(Show(kAntennaInformationPageIndex),
                                   antenna_information::kSetParameters));
    ASSERT_TRUE(window->IsTimerRunning(SET_ANTENNA_PARAMETERS));
    // The port goes down before the window is told, the order of a real loss.
    port->connected = false;
    window->OnLinkLost();
    for (int code = 1; code <= kLastAcuCode; ++code) {
        EXPECT_FALSE(window->IsTimerRunning(code)) << code;
    }
    // With the line up again, silence has to come from stopped timers, not from a closed port.
    // Nobody presses Connect here, so not even CONNECT may be written.
    port->connected = true;  // a new unit on the same line
    ForgetWritten();
    clock.Advance(5000);
    EXPECT_TRUE(port->written.empty());
}

TEST_F(PageCommandsTest, AfterALostLinkTheAntennaLooksIdle) {
    Connected();
    clock.Advance(3000);  // the ACU initialises, then searches and tracks; its GPS links
    Serve();
    // The lit lamps and filled texts are asserted first; without them the idle checks below could
    // pass on fields that were never set.
    ASSERT_EQ(window->GetLamp(kConnectLampSlot)->fill, kBlue);
    ASSERT_NE(window->GetText(main_dlg::kTargetName), "");
    ASSERT_NE(window->GetText(main_dlg::kSignal), "");
    ASSERT_EQ(window->SetGpsPage().GetLamp(Set_GPS::kLinkLampSlot)->fill, kBlue);

    port->connected = false;
    window->OnLinkLost();
    EXPECT_EQ(window->GetLamp(kConnectLampSlot)->fill, kIdleGrey);
    for (int row = 0; row < kStatusRowCount; ++row) {
        EXPECT_EQ(window->GetLamp(kFirstStatusLampSlot + row)->fill, kIdleGrey) << row;
    }
    EXPECT_EQ(window->SetGpsPage().GetLamp(Set_GPS::kLinkLampSlot)->fill, kIdleGrey);
    using namespace main_dlg;
    for (int id : {kTargetName, kTransponderLine, kFrequency, kSymbolRate, kNid, kVerification,
                   kPolarisation, kTone, kDiseqc, kLocalFrequency, kSignal, kReceiver}) {
        EXPECT_EQ(window->GetText(id), "") << id;
    }
}

// The pages' fields that the unit feeds go idle with the main window's: the antenna information,
// the receiver, the diagnosis lamps, the current position and the diagnosis button.
TEST_F(PageCommandsTest, AfterALostLinkThePagesShowNoUnit) {
    using namespace antenna_diagnosis;
    using namespace antenna_information;
    ConnectedInSetupMode();
    Antenna_Diagnosis& diagnosis = window->DiagnosisPage();
    Antenna_Information& information = window->AntennaInformationPage();
    ASSERT_TRUE(window_test::Click(Show(kDiagnosisPageIndex), kStartStop));
    Serve();
    // Items are numbered from 1 and lamp slots from 0, so item 1 lights the slot at
    // kFirstItemLampSlot + 0.
    Receive({DIAGNOSIS_ITEM, 1});  // item 1 under test
    ASSERT_EQ(diagnosis.GetLamp(Antenna_Diagnosis::kFirstItemLampSlot)->fill, kGreen);
    ASSERT_EQ(diagnosis.GetText(kStartStop), "Diagnosis Stop");
    ASSERT_NE(diagnosis.GetText(kCurrentAzimuth), "");
    ASSERT_EQ(information.GetText(kReceiver), "13.4V  0kHz");
    ASSERT_NE(information.GetText(kModel), "");

    port->connected = false;
    window->OnLinkLost();
    for (int k = 0; k < Antenna_Diagnosis::kItemCount; ++k) {
        EXPECT_EQ(diagnosis.GetLamp(Antenna_Diagnosis::kFirstItemLampSlot + k)->fill, kIdleGrey)
            << k;
    }
    EXPECT_EQ(diagnosis.GetText(kStartStop), "Diagnosis Start");
    for (int id : {kCurrentAzimuth, kCurrentElevation, kCurrentSkew}) {
        EXPECT_EQ(diagnosis.GetText(id), "") << id;
    }
    for (int id : {kModel, kType, kSerialNumber, kAntennaSoftwareVersion, kAcuSoftwareVersion,
                   kLibraryVersion, kAntennaPower, kAcuPower, kReceiver, kContinent, kRegion}) {
        EXPECT_EQ(information.GetText(id), "") << id;
    }
    // Images are saved only when the variable is set; an ordinary run skips this block.
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        for (int page : {kDiagnosisPageIndex, kAntennaInformationPageIndex}) {
            Show(page);
            const std::string path =
                std::string(directory) + "/lost_link_page" + std::to_string(page) + ".png";
            EXPECT_TRUE(window_test::SaveImage(*window, path)) << path;
        }
    }

    // The next unit's first press starts a diagnosis, as the button says.
    ForgetWritten();
    ASSERT_TRUE(window_test::Click(*window, main_dlg::kConnectButton));
    Serve();
    ASSERT_TRUE(window->Data().connected);
    // Needed again because the guard reads the unit's status, and the new press would otherwise
    // end in a message.
    SetSetupMode(true);
    ForgetWritten();
    ASSERT_TRUE(window_test::Click(Show(kDiagnosisPageIndex), kStartStop));
    // Had the running state outlived the lost link, this press would have asked for a stop. The
    // payload is the code alone.
    EXPECT_EQ(LastRequest(), std::vector<uint8_t>{DIAGNOSIS_START});
}

}  // namespace
}  // namespace orv::test
