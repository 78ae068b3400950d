// Start-up, port list, automatic and manual connection, Disconnect, the connection indicator and
// a port that goes away, on the fake line.
#include <gtest/gtest.h>

#include <thread>

#include "updater/window/indicators.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace tembrik_dlg;

// The window as it stands without an open port.
void ExpectDisconnected(CTembrikDlg& window) {
    // Tests also call this straight after a click on Disconnect, with no clock step between, so
    // the caption, the controls and the lamp must all have changed by then.
    EXPECT_FALSE(window.PortOpen());
    EXPECT_EQ(window.GetText(kConnectButton), "Connect");
    EXPECT_TRUE(window.IsControlEnabled(kPortCombo));
    EXPECT_TRUE(window.IsControlEnabled(kRefreshButton));
    const Lamp* lamp = window.GetLamp(kConnectionLampSlot);
    // The slot is empty until a tick has drawn the lamp, so a caller must have let 100 ms pass. A
    // null lamp ends this helper only, not the test that called it.
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->fill, kIdleGrey);
    EXPECT_EQ(lamp->text, "COM");
    EXPECT_EQ(lamp->shape, LampShape::Rectangle);
}

// Drawing is left to a tick: at 0 ms GetLamp gives null, at 100 ms the grey COM lamp is there.
// Timer 100, which drives the automatic attempts, still runs because no port has been opened.
TEST_F(TembrikWindowTest, StartsDisconnectedWithTheIndicatorDrawnAfterAHundredMilliseconds) {
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot), nullptr);
    EXPECT_FALSE(window->Page().IsControlEnabled(software_update::kProgramUpdateButton));
    EXPECT_EQ(window->Page().GetProgressPos(software_update::kProgress), 0);
    EXPECT_TRUE(window->Page().IsWindowVisible());
    EXPECT_EQ(window->Page().WindowRect().x, 15);
    EXPECT_EQ(window->Page().WindowRect().y, 100);
    clock.Advance(100);
    ExpectDisconnected(*window);
    EXPECT_TRUE(window->IsTimerRunning(100));
    EXPECT_TRUE(window->IsTimerRunning(1));
    EXPECT_FALSE(window->IsTimerRunning(0));
}

// Entry 0 is the plugged unit and entry 1 a path that cannot be opened, so an attempt on the wrong
// entry would leave the port closed. The attempt is due at 200 ms: at 199 the port is still
// closed, and the next millisecond opens it.
TEST_F(TembrikWindowTest, ConnectsToEntryZeroByItselfAndNeverTriesAgain) {
    const std::string link = PlugUnit();
    ports.push_back("/nonexistent/ttyS9");
    clock.Advance(199);
    EXPECT_FALSE(window->PortOpen());
    clock.Advance(1);
    ASSERT_TRUE(window->PortOpen());
    EXPECT_EQ(window->GetText(kConnectButton), "Disconnect");
    EXPECT_FALSE(window->IsControlEnabled(kPortCombo));
    EXPECT_FALSE(window->IsControlEnabled(kRefreshButton));
    EXPECT_EQ(window->GetCount(kPortCombo), 2);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0);
    const Lamp* lamp = window->GetLamp(kConnectionLampSlot);
    EXPECT_EQ(lamp->fill, kBlue);
    EXPECT_EQ(lamp->text, "unit") << "the short name; the tooltip holds the path";
    EXPECT_EQ(lamp->toolTip, link);
    EXPECT_EQ(lamp->textColor, kWhite);
    EXPECT_EQ(window->GetItemText(kPortCombo, 0), "unit");
    EXPECT_EQ(window->GetItemText(kPortCombo, 1), "ttyS9");
    EXPECT_EQ(window->GetItemToolTip(kPortCombo, 1), "/nonexistent/ttyS9");
    EXPECT_EQ(window->GetToolTip(kPortCombo), link);
    // An automatic success stops the attempts' timer, which is what keeps the Disconnect below
    // from being undone.
    EXPECT_FALSE(window->IsTimerRunning(100));
    EXPECT_TRUE(prompts.Messages().empty());

    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ExpectDisconnected(*window);
    // Attempts come a second apart, so 5000 ms would hold several of them if the timer still ran.
    clock.Advance(5000);
    EXPECT_FALSE(window->PortOpen()) << "after one success the attempts are over";
}

TEST_F(TembrikWindowTest, WithoutPortsTheAttemptsGoOnAndConnectAsksForAPort) {
    // The first attempt falls at 200 ms and the next ones a second apart, so 3200 ms spans four.
    // An empty list does not end them.
    clock.Advance(200 + 3000);
    EXPECT_EQ(window->GetCount(kPortCombo), 0);
    EXPECT_TRUE(window->IsTimerRunning(100));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0],
              (ShownMessage{"Select Serial port.", Buttons::Ok, Icon::None}));
    ExpectDisconnected(*window);
}

TEST_F(TembrikWindowTest, APortThatCannotBeOpenedIsNamedAndTheAttemptsStaySilent) {
    ports = {"/nonexistent/ttyS0", "/nonexistent/ttyUSB1"};
    clock.Advance(200 + 2000);
    EXPECT_TRUE(prompts.Messages().empty()) << "a failed automatic attempt shows nothing";
    // Entry 1 is picked so that the message has to name the selected port and not entry 0.
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0],
              (ShownMessage{"/nonexistent/ttyUSB1 is not connected.\r\nTry to connect another "
                            "serial port.\r\nNo such device.",
                            Buttons::Ok, Icon::None}));
    ExpectDisconnected(*window);
}

// Attempts fall at 200, 1200 and 2200 ms here. The first fails on the missing entry 0, the second
// on the port opened by hand, and the third, after Disconnect, opens the new entry 0. A manual
// connect leaves timer 100 running, unlike an automatic one.
TEST_F(TembrikWindowTest, AfterAManualConnectDisconnectLetsTheAttemptsTakeEntryZero) {
    ports = {"/nonexistent/ttyS0"};
    const std::string link = PlugUnit(1);
    clock.Advance(200);
    ASSERT_FALSE(window->PortOpen());
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window->PortOpen());
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->text, "unit");
    // The attempts go on each second and fail on the open port; the list keeps the pick.
    clock.Advance(1000);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1);
    EXPECT_TRUE(window->IsTimerRunning(100));

    ports = {link};  // entry 0 can be opened now
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ExpectDisconnected(*window);
    clock.Advance(1000);
    EXPECT_TRUE(window->PortOpen());
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0);
    EXPECT_FALSE(window->IsTimerRunning(100));
}

TEST_F(TembrikWindowTest, RefleshRefillsTheListAndSelectsEntryZero) {
    ports = {"/nonexistent/a", "/nonexistent/b"};
    ASSERT_TRUE(window_test::Click(*window, kRefreshButton));
    EXPECT_EQ(window->GetCount(kPortCombo), 2);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0);
    ports.clear();
    ASSERT_TRUE(window_test::Click(*window, kRefreshButton));
    EXPECT_EQ(window->GetCount(kPortCombo), 0);
    // -1 stands for no selection: an empty list has no entry 0 to select.
    EXPECT_EQ(window->GetCurSel(kPortCombo), -1);
}

TEST_F(TembrikWindowTest, ALineFromAnotherMachineIsWarnedOfInTheLogAndTheIndicator) {
    const std::string warning =
        "Warning: the line at vessel:7000 travels without login or encryption; reach it through "
        "an SSH tunnel (ssh -L PORT:localhost:PORT HOST) and open localhost instead.";
    ports = {PlugDevice("rfc2217://vessel:7000"), PlugDevice("rfc2217://localhost:7000")};
    line->peerAddress = "192.0.2.4";
    AutoConnect();
    EXPECT_EQ(Log(), "\r\n>> " + warning);
    const Lamp* lamp = window->GetLamp(kConnectionLampSlot);
    EXPECT_EQ(lamp->text, "vessel:7000");
    EXPECT_EQ(lamp->toolTip, "rfc2217://vessel:7000\n" + warning);

    // Through a tunnel's local end: no warning.
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    line->peerAddress = "127.0.0.1";
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window_test::WaitUntil([this] { return window->PortOpen(); }));
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip, "rfc2217://localhost:7000");
    // The log is compared whole, so an equal text means that the second connection added no line.
    EXPECT_EQ(Log(), "\r\n>> " + warning);
}

TEST_F(TembrikWindowTest, APortThatGoesAwayDisconnectsAndIsLogged) {
    const std::string link = PlugUnit();
    AutoConnect();
    UnplugUnit();
    ExpectDisconnected(*window);
    // Losing the port must close the line exactly once; a second close would make this 2.
    EXPECT_EQ(line->closeCount, 1);
    EXPECT_EQ(Log(), "\r\n>> Serial port " + link + " disconnected. ");
    EXPECT_TRUE(prompts.Messages().empty());
}

// The watcher's messages (a full receive ring) reach the operator in a box, on the window's
// thread; the connection stays as it is.
TEST_F(TembrikWindowTest, AMessageOfTheSerialWatcherIsShownInABox) {
    PlugUnit();
    AutoConnect();
    // The callback must return without waiting for the box to be shown: this thread is blocked in
    // join and could not show it until the watcher's thread ends.
    std::thread watcher([this] { line->callbacks.onMessage("m_QueueRead FULL!"); });
    watcher.join();
    EXPECT_TRUE(prompts.Messages().empty()) << "shown on the window's thread, not the watcher's";
    window_test::ProcessEvents();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], (ShownMessage{"m_QueueRead FULL!", Buttons::Ok, Icon::None}));
    EXPECT_TRUE(window->PortOpen());
}

TEST_F(TembrikWindowTest, EnterAndEscapeCloseNeitherWindow) {
    window->ShowWindow(true);
    window_test::PressKey(*window, window_test::Key::Escape);
    window_test::PressKey(*window, window_test::Key::Enter);
    // The page is a dialog of its own, so it gets the keys separately, sent to the log and the
    // file list, because a dialog closes on Escape by default wherever the focus is.
    window_test::PressKey(window->Page(), window_test::Key::Escape, software_update::kStatusLog);
    window_test::PressKey(window->Page(), window_test::Key::Enter, software_update::kFileList);
    window_test::ProcessEvents();
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_TRUE(window->Page().IsWindowVisible());
}

}  // namespace
}  // namespace orv::test
