// The port list as an installer meets it: short names, a selection that survives rebuilds, the
// reason a port cannot be opened, the link made again when a lost device comes back, and a
// network port's open stopped by the window's close.
#include <gtest/gtest.h>

#include "controller/main/indicators.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"
#include "serial/testing/open_gate.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// The selection follows the port's name, not its position: ttyUSB0 moves from entry 1 to entry 2
// when ttyACM0 appears before it. Once the name leaves the list, nothing is selected.
TEST_F(MainWindowTest, ThePickedPortSurvivesRebuildsWhileItIsListed) {
    ports = {"/tmp/sim/acu", "ttyUSB0"};
    port->openResult =
        PortOpenResult::Failed(PortOpenCause::Busy);  // the automatic connection keeps failing
    // The automatic connection makes its first attempt within these 200 ms.
    clock.Advance(200);
    EXPECT_EQ(window->GetItemText(kPortCombo, 0), "acu");
    EXPECT_EQ(window->GetItemToolTip(kPortCombo, 0), "/tmp/sim/acu");
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    // The system's device path of the short name ("/dev/ttyUSB0" on Linux).
    EXPECT_EQ(window->GetToolTip(kPortCombo), DevicePathFor("ttyUSB0"));

    clock.Advance(3000);  // unchanged list, rebuilt each second
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1);

    ports = {"ttyACM0", "/tmp/sim/acu", "ttyUSB0"};  // a port plugged in before it
    // One second covers both a rebuild of the list and another automatic attempt. That attempt
    // goes to entry 0 and must leave the operator's pick alone.
    clock.Advance(1000);
    EXPECT_EQ(window->GetCount(kPortCombo), 3);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 2);
    EXPECT_EQ(port->opened.back(), "ttyACM0") << "the automatic connection tries entry 0";

    // A default result is a successful open, so the click below really connects.
    port->openResult = {};
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_EQ(port->opened.back(), "ttyUSB0") << "the operator's pick is opened, by its name";
    // The tag passed with the open is the entry's index in the current list, 2 after the
    // insertion.
    EXPECT_EQ(port->lastTag, 2);
    EXPECT_EQ(window->GetLamp(kSerialLampSlot)->text, "ttyUSB0");

    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // Disconnect
    ports = {"ttyACM0"};                                       // the picked port is gone
    ASSERT_TRUE(window_test::Click(*window, kRefreshButton));
    // The selection becomes empty rather than falling back to entry 0, which would put a port the
    // operator never picked behind the Connect button.
    EXPECT_EQ(window->GetCurSel(kPortCombo), -1);
}

// A pick that was not opened lasts only until the page changes: entry 1 is picked, then the list
// goes back to entry 0, the port of the last attempt.
TEST_F(MainWindowTest, ChangingThePageShowsThePortTriedLastInTheListAgain) {
    ports = {"/tmp/sim/acu", "ttyUSB0"};
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    clock.Advance(200);
    ASSERT_EQ(port->opened.back(), "/tmp/sim/acu");

    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));  // picked, not opened
    ASSERT_TRUE(window_test::Pick(*window, kPageList, 3));
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0) << "the list shows the port the window uses";
    EXPECT_EQ(window->GetToolTip(kPortCombo), "/tmp/sim/acu");
}

TEST_F(MainWindowTest, APortThatCannotBeOpenedSaysWhy) {
    struct ReasonCase {
        PortOpenResult result;
        const char* reason;  // the line added under the message
    };
    // A busy port gives one of two lines: the general one, or the holder's name and PID when the
    // result carries them.
    const ReasonCase cases[] = {
        {PortOpenResult::Failed(PortOpenCause::NotFound), "No such device."},
        {PortOpenResult::Failed(PortOpenCause::Permission),
         "Permission denied: the user must be in the group that owns the device, usually dialout "
         "(sudo usermod -aG dialout USER), then log in again."},
        {PortOpenResult::Failed(PortOpenCause::Busy), "Busy: in use by another program."},
        {PortOpenResult::HeldBy("ttyS1", "minicom", 1234),
         "ttyS1 is also open in minicom (PID 1234): close it first"},
    };
    // The automatic connection has to fail first. The button toggles, so with a link already up
    // the click in the loop would disconnect instead of trying the port.
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    clock.Advance(200);
    for (const ReasonCase& c : cases) {
        port->openResult = c.result;
        // Each pass expects exactly one message, so those of the pass before are dropped.
        prompts.ClearRecords();
        ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
        ASSERT_TRUE(window_test::Click(*window, kConnectButton));
        const std::string expected =
            std::string("/dev/ttyS1 is not connected.\r\nTry to connect another serial port.\r\n") +
            c.reason;
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0], (ShownMessage{expected, Buttons::Ok, Icon::None}));
    }
}

class ClosingDuringAnOpenTest : public MainWindowTest {
  protected:
    // Members of a derived class are destroyed before those of its base, so the gate would go
    // before the window if the window were not reset here. A second reset, after a test that
    // already closed the window, does nothing.
    void TearDown() override { window.reset(); }  // before the gate the open may be held at
    OpenGate gate;
};

TEST_F(ClosingDuringAnOpenTest, TheOpenIsStoppedNotWaitedFor) {
    ports = {"rfc2217://127.0.0.1:7000"};
    port->openResultOf = [this](const std::string&) { return gate.Hold(); };
    clock.Advance(200);
    // The window may close only once the open is inside the gate; otherwise there might be no open
    // in progress to stop.
    ASSERT_TRUE(window_test::WaitUntil([this] { return gate.Held(); }));
    window.reset();
    // Read straight after the reset, this shows that the open had ended by the time the window was
    // gone; the next count shows that it ended by being cancelled.
    EXPECT_EQ(gate.Returned(), 1);
    EXPECT_EQ(gate.Cancelled(), 1) << "the window waited for the open to end by itself";
}

// The link is lost (the device unplugged); the port's device node goes away.
class LostDeviceTest : public MainWindowTest {
  protected:
    // Call this before anything else shows a message, as it expects exactly one in all. It leaves
    // the device's entry in `devices`, so a test that needs the device away erases it itself.
    void LoseLink() {
        port->connected = false;
        window->OnLinkLost();
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(window->GetLamp(kSerialLampSlot)->toolTip,
                  "acu was lost: it is connected again when it is back.");
    }
};

// The device is away for three seconds without an attempt, then returns with another identity and
// is opened within a second. Five more seconds must bring no further open.
TEST_F(LostDeviceTest, TheSameDeviceComingBackIsConnectedAgainOnce) {
    ConnectWithHandshake();
    LoseLink();
    devices.erase("/dev/pts/acu");
    clock.Advance(3000);
    EXPECT_EQ(port->opened.size(), 1u) << "nothing to open while it is away";
    devices["/dev/pts/acu"] = "pts 5";
    // Drops what the first connection sent, so the codes checked below belong to the reconnection
    // alone.
    ForgetWritten();
    clock.Advance(1000);

    ASSERT_EQ(port->opened.size(), 2u);
    EXPECT_EQ(port->opened.back(), "/dev/pts/acu");
    EXPECT_TRUE(window->Data().connected);
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{CONNECT}) << "the connect steps run";
    const Lamp* serial = window->GetLamp(kSerialLampSlot);
    EXPECT_EQ(serial->fill, kBlue);
    EXPECT_EQ(serial->text, "acu");
    EXPECT_EQ(serial->toolTip, "Connected again after the link was lost.\n/dev/pts/acu");
    EXPECT_EQ(window->GetText(kConnectButton), "Disconnect");
    EXPECT_EQ(prompts.Messages().size(), 1u) << "no box for the reconnection";

    clock.Advance(5000);
    EXPECT_EQ(port->opened.size(), 2u);
    EXPECT_FALSE(window->IsTimerRunning(101));
}

TEST_F(LostDeviceTest, AUsbAdapterIsFoundAgainByItsStableLinkUnderAnotherName) {
    ports = {"ttyUSB0"};
    // ttyUSB0 and ttyUSB1 share one link, so they are the same adapter under two names; ttyUSB2 is
    // a different adapter.
    byIdPaths = {{"ttyUSB0", "/dev/serial/by-id/usb-Maker_A1"},
                 {"ttyUSB1", "/dev/serial/by-id/usb-Maker_A1"},
                 {"ttyUSB2", "/dev/serial/by-id/usb-Maker_B2"}};
    devices = {{"/dev/serial/by-id/usb-Maker_A1", "188:0"}};
    AutoConnect();
    // The link is lost by hand here because LoseLink() expects the lamp to name "acu".
    port->connected = false;
    window->OnLinkLost();
    devices.clear();
    ports.clear();
    clock.Advance(1000);

    devices = {{"/dev/serial/by-id/usb-Maker_A1", "188:1"}};
    // The other adapter is listed first, so going by position would open ttyUSB2. The link leads
    // to ttyUSB1 at entry 1, hence the tag and selection of 1.
    ports = {"ttyUSB2", "ttyUSB1"};
    clock.Advance(1000);
    EXPECT_EQ(port->opened, (std::vector<std::string>{"ttyUSB0", "ttyUSB1"}));
    EXPECT_EQ(port->lastTag, 1);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1);
    EXPECT_EQ(window->GetLamp(kSerialLampSlot)->text, "ttyUSB1");
}

// A device counts as back when its identity changes, not merely because its path exists. Five
// seconds with the same identity bring no attempt.
TEST_F(LostDeviceTest, ADeviceThatNeverWentAwayIsNotOpenedAgain) {
    AutoConnect();
    LoseLink();
    clock.Advance(5000);  // the same node all along: it failed, it did not come back
    EXPECT_EQ(port->opened.size(), 1u);
    // The entry is never erased here: a new identity under the same path is enough, even if no
    // check saw the device missing.
    devices["/dev/pts/acu"] = "pts 4";  // made again under the same path
    // A failed attempt does not end the wait. The open is tried again a second later, so the count
    // goes from 1 to 2 and then to 3.
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);  // not ready yet
    clock.Advance(1000);
    EXPECT_EQ(port->opened.size(), 2u);
    EXPECT_FALSE(window->Data().connected);
    port->openResult = {};
    clock.Advance(1000);
    EXPECT_EQ(port->opened.size(), 3u);
    EXPECT_TRUE(window->Data().connected);
}

// The device goes and returns as in a reconnection, but the link was closed by the operator and
// not lost, so no wait was started and the count stays at 1.
TEST_F(LostDeviceTest, AManualDisconnectIsNeverUndone) {
    AutoConnect();
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    devices.erase("/dev/pts/acu");
    clock.Advance(2000);
    devices["/dev/pts/acu"] = "pts 5";
    clock.Advance(5000);
    EXPECT_EQ(port->opened.size(), 1u);
    EXPECT_FALSE(window->Data().connected);
}

TEST_F(LostDeviceTest, TheOperatorConnectingElsewhereEndsTheWait) {
    AutoConnect();
    LoseLink();
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    // The first click connected the other port and this one disconnects it. With no link up, only
    // the ended wait keeps the lost port from being opened when it returns.
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // and away again
    devices.erase("/dev/pts/acu");
    clock.Advance(1000);
    devices["/dev/pts/acu"] = "pts 5";
    clock.Advance(3000);
    EXPECT_EQ(port->opened, (std::vector<std::string>{"/dev/pts/acu", "/dev/ttyS1"}));
}

// Picking another port, or pressing Connect whatever comes of it, ends the wait; picking the lost
// port's own entry does not.
class OperatorTakesOverTest : public LostDeviceTest {
  protected:
    // The unchanged tooltip proves that the wait is still on after this pick, so whatever ends it
    // afterwards is the step under test.
    void LoseLinkAndPickItsOwnEntry() {
        AutoConnect();
        LoseLink();
        ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 0));
        EXPECT_EQ(window->GetLamp(kSerialLampSlot)->toolTip,
                  "acu was lost: it is connected again when it is back.");
    }
    void ExpectNoWait() {
        EXPECT_EQ(window->GetLamp(kSerialLampSlot)->toolTip, "");
        // The count is taken here and not fixed at 1, because a press of Connect may already have
        // added an attempt.
        const size_t opened = port->opened.size();
        // The device leaves and returns with a new identity, which would set off a reconnection if
        // the wait were still on.
        devices.erase("/dev/pts/acu");
        clock.Advance(1000);
        devices["/dev/pts/acu"] = "pts 5";
        clock.Advance(3000);
        EXPECT_EQ(port->opened.size(), opened) << "nothing opened by itself";
        EXPECT_FALSE(window->Data().connected);
    }
};

TEST_F(OperatorTakesOverTest, PickingAnotherPortEndsTheWait) {
    LoseLinkAndPickItsOwnEntry();
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ExpectNoWait();
}

TEST_F(OperatorTakesOverTest, PressingConnectEndsTheWaitEvenWhenItFails) {
    LoseLinkAndPickItsOwnEntry();
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    // Opens succeed again from here, so a wait still running would show both in the number of
    // opens and in the connected flag.
    port->openResult = {};
    ExpectNoWait();
}

}  // namespace
}  // namespace orv::test
