// Port list, automatic and manual connection, Disconnect and the CONNECT retries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "controller/main/indicators.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// The clock moves only through Advance, so 199 ms and then 1 ms more pin the first attempt to
// exactly 200 ms. Comparing the whole list of opened ports also proves that there was one attempt
// and no second.
TEST_F(MainWindowTest, ConnectsToEntryZeroByItselfAfterAboutTwoHundredMilliseconds) {
    clock.Advance(199);
    EXPECT_TRUE(port->opened.empty());
    clock.Advance(1);
    ASSERT_EQ(port->opened, std::vector<std::string>{"/dev/pts/acu"});
    EXPECT_EQ(port->lastBaud, 57600u);
    EXPECT_EQ(port->lastTag, 0);
    EXPECT_TRUE(window->Data().connected);
    // Nothing has answered yet: busy stays set while CONNECT is outstanding, and a timer whose id
    // is the request code itself drives its re-sends.
    EXPECT_TRUE(window->Data().busy);
    EXPECT_EQ(window->GetText(kConnectButton), "Disconnect");
    EXPECT_FALSE(window->IsControlEnabled(kPortCombo));
    EXPECT_FALSE(window->IsControlEnabled(kRefreshButton));
    EXPECT_EQ(window->GetCount(kPortCombo), 2);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0);
    const Lamp* serial = window->GetLamp(kSerialLampSlot);
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->fill, kBlue);
    EXPECT_EQ(serial->text, "acu") << "the port's short name";
    EXPECT_EQ(serial->toolTip, "/dev/pts/acu") << "its full path";
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{CONNECT});
    EXPECT_TRUE(window->IsTimerRunning(CONNECT));
    EXPECT_FALSE(window->IsTimerRunning(100)) << "an automatic connection ends the attempts";
}

// The ports go away before the first attempt at 200 ms, so the list read at that moment is already
// empty. The further 3000 ms leave room for three more one-second attempts, none of which may open
// anything.
TEST_F(MainWindowTest, WithoutPortsTheListStaysEmptyAndConnectAsksForOne) {
    ports.clear();
    clock.Advance(200);
    EXPECT_EQ(window->GetCount(kPortCombo), 0);
    clock.Advance(3000);
    EXPECT_EQ(window->GetCount(kPortCombo), 0);
    EXPECT_TRUE(port->opened.empty());
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0],
              (ShownMessage{"Select Serial port.", Buttons::Ok, Icon::None}));
    EXPECT_FALSE(window->Data().connected);
}

TEST_F(MainWindowTest, ABusyEntryZeroIsRetriedEverySecondAndNeverAnotherEntry) {
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    clock.Advance(200 + 3000);
    // Attempts fall at 200, 1200, 2200 and 3200 ms, which makes four. Entry 1 exists as well, so
    // four equal paths show that a failure does not move on to it.
    EXPECT_EQ(port->opened, std::vector<std::string>(4, "/dev/pts/acu"));
    EXPECT_TRUE(prompts.Messages().empty()) << "a failed automatic attempt shows nothing";
    EXPECT_EQ(window->GetText(kConnectButton), "Connect");
}

TEST_F(MainWindowTest, APortThatCannotBeOpenedIsNamedInTheMessage) {
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    // Lets the automatic attempt on entry zero fail first; had it succeeded, the port list would
    // be disabled and the button would disconnect.
    clock.Advance(200);
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text,
              "/dev/ttyS1 is not connected.\r\nTry to connect another serial port.\r\nBusy: in use "
              "by another program.");
    EXPECT_EQ(prompts.Messages()[0].icon, Icon::None);
    EXPECT_EQ(port->lastTag, 1) << "the entry's index is the port tag";

    // A default result means the open succeeds, so the same entry can now be connected.
    port->openResult = {};
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_TRUE(window->Data().connected);
    EXPECT_EQ(window->GetLamp(kSerialLampSlot)->text, "ttyS1");
    // Two opens failed before this one, the automatic one and the first click. A single CONNECT
    // therefore shows that a failed open sends nothing.
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{CONNECT});
}

// No re-send outlives the link: it would reach whatever unit is connected next.
TEST_F(MainWindowTest, DisconnectClosesTheLinkAndStopsEveryRequestTimer) {
    AutoConnect();
    // The handshake has not run here, so the STATUS timer is started by hand to have a second
    // request timer beside CONNECT for the disconnect to stop.
    window->SetTimer(STATUS, 1000);
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_FALSE(port->connected);
    ExpectDisconnected();
    EXPECT_FALSE(window->IsTimerRunning(STATUS));
    // Five seconds would hold several one-second attempts, but the automatic connection has
    // already ended them, so the one open from AutoConnect stays the only one.
    clock.Advance(5000);
    EXPECT_EQ(port->opened.size(), 1u) << "after an automatic connection nothing reconnects";
}

TEST_F(MainWindowTest, AfterAManualConnectADisconnectReconnectsToEntryZero) {
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    // Entry zero has to fail once, otherwise the window connects by itself and the attempts end
    // before a manual connection can be made.
    clock.Advance(200);
    port->openResult = {};
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window->Data().connected);
    clock.Advance(1000);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1) << "an unchanged list keeps its selection";
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_FALSE(window->Data().connected);
    // The attempts survive a manual connection, unlike an automatic one. The next one takes entry
    // zero, although entry 1 was the port in use until now.
    clock.Advance(1000);
    EXPECT_TRUE(window->Data().connected);
    EXPECT_EQ(port->opened.back(), "/dev/pts/acu");
}

// A link name too long for the serial indicator (as a simulator's link can be): the indicator
// shows its beginning, the whole name stays in the list entry, the path in the tooltips. With
// ORV_SCREENSHOT_DIR set, the window is written there as orvanel-long-port-name.png.
TEST_F(MainWindowTest, ALongPortNameStaysInsideTheSerialIndicator) {
    const std::string path = "/run/user/1000/orvanel-acu-sim.4242";
    ports = {path};
    devices = {{path, "pts 4"}};
    AutoConnect();
    window->ShowWindow(true);
    const Lamp* lamp = window->GetLamp(kSerialLampSlot);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->text, "orvanel-acu-sim.4242");
    EXPECT_EQ(lamp->toolTip, path);
    EXPECT_EQ(window->GetItemText(kPortCombo, 0), "orvanel-acu-sim.4242");
    EXPECT_EQ(window->GetToolTip(kPortCombo), path);
    // The lamp's text is the whole name, so only the painted pixels can tell whether it was cut.
    // The two columns just inside each side are sampled, leaving out the outermost pixel: for x 10
    // and width 100 these are 11, 12, 107 and 108. Text running over the edge would leave a pixel
    // there that is not blue.
    const Rect& r = lamp->rect;
    const window_test::Rendering painted = window_test::Render(*window);
    for (int y = r.y + 1; y < r.y + r.height - 1; ++y) {
        for (int x : {r.x + 1, r.x + 2, r.x + r.width - 3, r.x + r.width - 2}) {
            EXPECT_EQ(painted.At(x, y), kBlue) << "no text at " << x << "," << y;
        }
    }
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        const std::string image = std::string(directory) + "/orvanel-long-port-name.png";
        EXPECT_TRUE(window_test::SaveImage(*window, image)) << image;
    }
}

TEST_F(MainWindowTest, RefreshRebuildsThePortList) {
    ports = {"/dev/ttyUSB0"};
    // The refresh button is disabled while connected, so the automatic attempt must fail for the
    // click to work.
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    clock.Advance(200);
    // The clock stands still from here on, so the three entries can come only from the click and
    // not from a later attempt. The rebuilt list has no selection.
    ports = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyACM0"};
    ASSERT_TRUE(window_test::Click(*window, kRefreshButton));
    EXPECT_EQ(window->GetCount(kPortCombo), 3);
    EXPECT_EQ(window->GetItemText(kPortCombo, 2), "ttyACM0");
    EXPECT_EQ(window->GetItemToolTip(kPortCombo, 2), "/dev/ttyACM0");
    EXPECT_EQ(window->GetCurSel(kPortCombo), -1);
}

// The first CONNECT goes out at start and the re-sends at 1000 to 5000 ms, six in all. The seven
// steps run on to 7000 ms to show that nothing follows the fifth re-send.
TEST_F(MainWindowTest, SilentAcuTurnsTheConnectIndicatorRedAfterFiveResends) {
    AutoConnect();
    const int64_t start = Now();
    std::vector<int64_t> sentAt{start};
    for (int i = 0; i < 7; ++i) {
        // A step notes one time however many requests it sent; the comparison of all the codes
        // below catches a doubled one.
        const size_t before = SentCodes().size();
        clock.Advance(1000);
        if (SentCodes().size() > before) {
            sentAt.push_back(Now());
        }
        // Steps 0 to 4 end at 1000 to 5000 ms. The window must still be busy right after the last
        // re-send, since that one gets its time to be answered too.
        if (i < 5) {
            EXPECT_TRUE(window->Data().busy) << "still waiting at " << Now() - start;
        }
    }
    EXPECT_EQ(sentAt, (std::vector<int64_t>{start, start + 1000, start + 2000, start + 3000,
                                            start + 4000, start + 5000}));
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>(6, CONNECT));
    EXPECT_EQ(window->GetLamp(kConnectLampSlot)->fill, kRed);
    EXPECT_FALSE(window->Data().busy);
    EXPECT_FALSE(window->IsTimerRunning(CONNECT));
    EXPECT_TRUE(window->Data().connected) << "the port stays open";
}

TEST_F(MainWindowTest, HandshakeEndsInTheStatusPoll) {
    ConnectWithHandshake();
    const auto codes = SentCodes();
    // Guards the fixed indexes below. Only the first three codes and the last are pinned; what
    // goes out between them is left open.
    ASSERT_GE(codes.size(), 5u);
    EXPECT_EQ(codes[0], CONNECT);
    EXPECT_EQ(codes[1], ANTENNA_INFO);
    EXPECT_EQ(codes[2], REGION_INFO);
    EXPECT_EQ(codes.back(), STATUS);
    // The poll runs without holding the busy flag, which would otherwise stay set for as long as
    // the unit is connected.
    EXPECT_FALSE(window->Data().busy);
    EXPECT_TRUE(window->IsTimerRunning(STATUS));
    EXPECT_EQ(window->GetLamp(kConnectLampSlot)->fill, kBlue);
    // Counted from here, one second must add exactly one request, so the poll neither stalls nor
    // doubles.
    const size_t before = SentCodes().size();
    clock.Advance(1000);
    EXPECT_EQ(SentCodes().size(), before + 1);
    EXPECT_EQ(SentCodes().back(), STATUS);
}

}  // namespace
}  // namespace orv::test
