// A factory setting the unit confirmed: the load progress window follows the unit's reports, and
// when the reports stop (or the link goes) the window becomes usable again.
#include <gtest/gtest.h>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "controller/resources/progress_dialogs.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// Compared whole against the recorded box, so the spaces, the line break, the buttons and the icon
// all have to match.
const ShownMessage kStoppedAnswering{
    " The unit stopped answering !!! \r\n The data on the unit may be incomplete. ", Buttons::Ok,
    Icon::Exclamation};

class FactorySettingTest : public MainWindowTest {
  protected:
    // Connected in setup mode, "Factory Setting" confirmed and the unit's answer received:
    // 20 steps to go.
    void FactorySettingUnderWay() {
        // The mode is set straight in the data, without an exchange with the unit. The Yes is
        // queued before the click because the question is asked while the click is handled.
        ConnectWithHandshake();
        window->Data().acu_status.setup_mode = true;
        prompts.QueueAnswer(Answer::Yes);
        ASSERT_TRUE(window_test::Click(*window, kFactorySettingButton));
        // The last two bytes carry the step count: 0x00, 0x14 is 20, the total that the
        // percentages below are measured against.
        Receive({FACTORY_SETTING, 0x00, 0x14});
        ASSERT_TRUE(Progress().IsWindowVisible());
        ASSERT_FALSE(window->IsWindowEnabled());
        ASSERT_TRUE(window->Data().busy);
        // Drops the confirmation box and the requests sent so far, so the tests count only what
        // follows the unit's answer.
        ForgetWritten();
        prompts.ClearRecords();
    }

    void ExpectUsableAgain() {
        EXPECT_FALSE(Progress().IsWindowVisible());
        EXPECT_TRUE(window->IsWindowEnabled());
        EXPECT_FALSE(window->Data().busy);
        EXPECT_TRUE(window->Page(window->GetCurSel(kPageList))->IsWindowVisible());
    }

    Load_Progress& Progress() { return window->LoadProgressWindow(); }
};

TEST_F(FactorySettingTest, ReportsKeepTheWindowUpUntilTheUnitIsDone) {
    FactorySettingUnderWay();
    for (uint8_t step = 1; step <= 20; ++step) {
        // Twenty gaps of 9000 ms make 180000 ms, far over the 10000 ms wait, so this holds only if
        // each report starts the wait afresh.
        clock.Advance(9000);  // each report comes within the wait
        Receive({FACTORY_PROGRESS, 0x00, step});
        ASSERT_TRUE(Progress().IsWindowVisible()) << int(step);
    }
    EXPECT_EQ(Progress().GetText(progress_dialog::kPercent), "100");
    Receive({FACTORY_DONE});
    ExpectUsableAgain();
    // The end report must also cancel the wait, or its message would appear here.
    clock.Advance(60000);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FactorySettingTest, AUnitThatStopsReportingEndsItOnceWithTheWindowUsable) {
    FactorySettingUnderWay();
    clock.Advance(4000);
    Receive({FACTORY_PROGRESS, 0x00, 0x01});
    EXPECT_EQ(Progress().GetText(progress_dialog::kPercent), "5");
    // One step of 20 is 5 percent. The wait counts from this report, not from the answer 4000 ms
    // earlier: 9999 ms is still within it, and the next millisecond ends it.
    clock.Advance(9999);  // no further report
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(Progress().IsWindowVisible());
    clock.Advance(1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], kStoppedAnswering);
    ExpectUsableAgain();

    clock.Advance(60000);
    EXPECT_EQ(Shown().size(), 1u) << "one message, no loop";
    for (uint8_t code : SentCodes()) {
        EXPECT_EQ(code, STATUS) << "nothing but the poll goes out";
    }
}

TEST_F(FactorySettingTest, AReportNobodyAskedForStartsNoWait) {
    ConnectWithHandshake();
    Receive({FACTORY_PROGRESS, 0x00, 0x03});
    // Six times the wait, with no factory setting under way to arm it.
    clock.Advance(60000);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(window->IsWindowEnabled());
}

TEST_F(FactorySettingTest, ALostLinkLeavesTheWindowUsable) {
    FactorySettingUnderWay();
    port->connected = false;
    window->OnLinkLost();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "The serial port /dev/pts/acu was disconnected.");
    ExpectUsableAgain();
    // The wait was running when the link went; left armed, it would add a second message here.
    clock.Advance(60000);
    EXPECT_EQ(Shown().size(), 1u);
}

}  // namespace
}  // namespace orv::test
