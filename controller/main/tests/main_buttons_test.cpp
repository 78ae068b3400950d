// The main buttons: not connected they do nothing; Setup Mode and Factory Setting ask first.
#include <gtest/gtest.h>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// Gives each test a live link with the handshake finished and an empty write log, so SentCodes
// holds exactly what the test's own clicks and timers sent. Timers are looked up by the code of
// the request they repeat.
class MainButtonsTest : public MainWindowTest {
  protected:
    // Connected and polling, with the ACU's answers handled; the written bytes start afresh.
    void ConnectedAndPolling() {
        ConnectWithHandshake();
        ASSERT_TRUE(window->IsTimerRunning(STATUS));
        // Clears the bytes and the count of answered requests together. With the bytes alone
        // cleared, Serve would take the next requests for answered ones and skip them.
        ForgetWritten();
        prompts.ClearRecords();
    }
};

TEST_F(MainButtonsTest, NothingHappensWhileNotConnected) {
    ports.clear();
    // Runs past the moment of the automatic connection, which finds an empty port list and leaves
    // the window unconnected.
    clock.Advance(200);
    // In state 6 a connected window would ask for confirmation of Factory Setting, so the empty
    // prompt list below shows that the missing connection stops it first.
    window->Data().acu_status.antenna_state = 6;
    for (int id : {kAntennaRestartButton, kSetupModeButton, kGetAntennaInfoButton,
                   kUpdateDefaultDataButton, kFactorySettingButton}) {
        window->OnCommand(id);
    }
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_TRUE(port->written.empty());
    EXPECT_FALSE(window->Data().busy);
}

TEST_F(MainButtonsTest, AntennaRestartStopsThePollAndSendsWithoutAsking) {
    ConnectedAndPolling();
    ASSERT_TRUE(window_test::Click(*window, kAntennaRestartButton));
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{ANTENNA_RESTART});
    EXPECT_FALSE(window->IsTimerRunning(STATUS));
    EXPECT_TRUE(window->IsTimerRunning(ANTENNA_RESTART));
    Serve();
    EXPECT_FALSE(window->IsTimerRunning(ANTENNA_RESTART));
    EXPECT_TRUE(window->IsTimerRunning(STATUS)) << "the answer restarts the poll";
}

TEST_F(MainButtonsTest, SetupModeCancelSendsNothingAndLeavesThePoll) {
    ConnectedAndPolling();
    // Queued before the click, because the question is raised and answered while the click is
    // being handled.
    prompts.QueueAnswer(Answer::Cancel);
    ASSERT_TRUE(window_test::Click(*window, kSetupModeButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0],
              (ShownMessage{" Antenna Setup mode?", Buttons::OkCancel, Icon::Question}));
    EXPECT_TRUE(port->written.empty());
    EXPECT_TRUE(window->IsTimerRunning(STATUS));
    EXPECT_FALSE(window->IsTimerRunning(SETUP_MODE));
}

TEST_F(MainButtonsTest, SetupModeOkStopsThePollUntilARestart) {
    ConnectedAndPolling();
    prompts.QueueAnswer(Answer::Ok);
    ASSERT_TRUE(window_test::Click(*window, kSetupModeButton));
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{SETUP_MODE});
    EXPECT_FALSE(window->IsTimerRunning(STATUS));
    EXPECT_TRUE(window->IsTimerRunning(SETUP_MODE));
    // The ACU has not been served yet, so the unanswered request is written a second time after
    // one second.
    clock.Advance(1000);
    EXPECT_EQ(SentCodes(), (std::vector<uint8_t>{SETUP_MODE, SETUP_MODE})) << "re-sent";
    // Hands both copies of the request to the ACU, so the checks below hold after the repeated one
    // as well.
    Serve();
    EXPECT_FALSE(window->IsTimerRunning(SETUP_MODE));
    // Unlike a restart, setup mode leaves the poll stopped once it is answered.
    EXPECT_FALSE(window->IsTimerRunning(STATUS));
    EXPECT_TRUE(window->Data().acu_status.setup_mode);
}

TEST_F(MainButtonsTest, FactorySettingOutsideSetupModeShowsTheGuard) {
    ConnectedAndPolling();
    // Neither way past the guard is open here: the state is not 6 and the flag is off. Either one
    // alone would be enough, as the two tests below show.
    window->Data().acu_status.antenna_state = 4;
    window->Data().acu_status.setup_mode = false;
    ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0],
              (ShownMessage{" Not Setup mode !!! \r\n Try again after Setup mode !!!", Buttons::Ok,
                            Icon::Exclamation}));
    EXPECT_TRUE(port->written.empty());
}

TEST_F(MainButtonsTest, FactorySettingInStateSixAsksAndSendsOnYes) {
    ConnectedAndPolling();
    // Stopping the poll also keeps STATUS requests out of SentCodes, which is compared whole
    // below.
    window->KillTimer(STATUS);  // keep the model as set here
    window->Data().acu_status.antenna_state = 6;
    window->Data().acu_status.setup_mode = false;
    prompts.QueueAnswer(Answer::No);
    ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], (ShownMessage{"Do you want to factory default setting?",
                                                   Buttons::YesNo, Icon::Question}));
    EXPECT_TRUE(port->written.empty());

    prompts.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton));
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{FACTORY_SETTING});
    EXPECT_TRUE(window->IsTimerRunning(FACTORY_SETTING));
    // The two steps bracket the interval: still one request at 1999 ms, the second at exactly 2000
    // ms.
    clock.Advance(1999);
    EXPECT_EQ(SentCodes().size(), 1u);
    clock.Advance(1);
    EXPECT_EQ(SentCodes().size(), 2u) << "re-sent every 2 s until answered";
}

TEST_F(MainButtonsTest, FactorySettingWithTheSetupFlagNeedsNoStateSix) {
    ConnectedAndPolling();
    window->KillTimer(STATUS);
    // Any state but 6 will do, so that only the flag can let the request through.
    window->Data().acu_status.antenna_state = 3;
    window->Data().acu_status.setup_mode = true;
    prompts.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton));
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{FACTORY_SETTING});
}

TEST_F(MainButtonsTest, PickingTheTargetLeavesTargetChangeDisabled) {
    ConnectedAndPolling();
    const int target = window->Data().selection.target_index;
    ASSERT_GE(window->GetCount(kSatelliteCombo), 2);
    ASSERT_TRUE(window_test::Pick(*window, kSatelliteCombo, target));
    EXPECT_FALSE(window->IsControlEnabled(kTargetChangeButton));
    // Gives a valid entry that differs from the target: target 0 gives 1, and target 3 gives 0.
    // This needs the two entries asserted above.
    const int other = target == 0 ? 1 : 0;
    ASSERT_TRUE(window_test::Pick(*window, kSatelliteCombo, other));
    EXPECT_TRUE(window->IsControlEnabled(kTargetChangeButton));
    const SatelliteRecord& picked = window->Data().WorkingSatellites[other];
    char expected[32];
    // A longitude of 19.2 with hemisphere E gives " 19.2E", including the leading space.
    std::snprintf(expected, sizeof expected, " %3.1f%c", picked.longitude, picked.hemisphere);
    EXPECT_EQ(window->GetText(kPickedLongitude), expected);
}

TEST_F(MainButtonsTest, TargetChangeMakesThePickTheTargetAndSendsIt) {
    ConnectedAndPolling();
    const int other = window->Data().selection.target_index == 0 ? 1 : 0;
    ASSERT_TRUE(window_test::Pick(*window, kSatelliteCombo, other));
    ASSERT_TRUE(window_test::Click(*window, kTargetChangeButton));
    EXPECT_EQ(window->Data().selection.target_index, other);
    // The choice is kept in two places, the current selection and the region's own record, and
    // both must follow the click.
    EXPECT_EQ(window->Data().CurrentRegion().target_index, other);
    EXPECT_FALSE(window->IsControlEnabled(kTargetChangeButton));
    // rfind with position 0 tests for a prefix: the target text must start with the satellite's
    // name, whatever follows it.
    EXPECT_EQ(window->GetText(kTargetName).rfind(window->GetItemText(kSatelliteCombo, other), 0),
              0u);
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0][0], TARGET_CHANGE);
    // The byte after the code carries the new index. at() throws on a payload that is too short,
    // which fails the test instead of reading past the end.
    EXPECT_EQ(requests[0].at(1), other);
    EXPECT_FALSE(window->IsTimerRunning(STATUS));
    Serve();
    EXPECT_TRUE(window->IsTimerRunning(STATUS));
}

TEST_F(MainButtonsTest, GetAntennaInformationRunsTheDownloadAgain) {
    ConnectedAndPolling();
    // Set by hand so that the false checked after the click can only come from the click.
    window->Data().default_data.loaded = true;
    ASSERT_TRUE(window_test::Click(*window, kGetAntennaInfoButton));
    EXPECT_FALSE(window->Data().default_data.loaded);
    EXPECT_TRUE(window->Data().busy);
    // Only the first request is out at this point; the rest of the download is sent as the answers
    // come in.
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{ANTENNA_INFO});
    // Serve loops until no request is left, so it follows the whole chain that each answer sets
    // off, up to the poll that ends it.
    Serve();
    EXPECT_FALSE(window->Data().busy);
    EXPECT_EQ(SentCodes().back(), STATUS);
}

}  // namespace
}  // namespace orv::test
