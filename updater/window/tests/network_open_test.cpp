// A network port's open runs off the window's thread: the window goes on (timers, posted work)
// while the connection is made, shows that it is connecting, and takes the result when it comes;
// the same for the return of a lost network port; a window closed meanwhile stops the open. On
// the fake line, whose open of a network port waits until the test lets it finish or the
// opener's NetworkOpenCancel stops it.
#include <gtest/gtest.h>

#include <string>

#include "serial/testing/open_gate.h"
#include "updater/window/indicators.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace tembrik_dlg;

constexpr const char* kServer = "socket://127.0.0.1:7000";
constexpr int kReconnectTimerId = 101;
constexpr int kAutoConnectTimerId = 100;

class NetworkOpenTest : public TembrikWindowTest {
  protected:
    void SetUp() override {
        TembrikWindowTest::SetUp();
        ports = {kServer, PlugDevice(dir + "/local")};
        line->peerAddress = "127.0.0.1";
        line->openResultOf = [this](const std::string& name) {
            if (name == kServer) {
                return gate.Hold();
            }
            return devices.count(name) != 0 ? PortOpenResult()
                                            : PortOpenResult::Failed(PortOpenCause::NotFound);
        };
    }

    // An open of the server is held on the fake line, and the window's thread is free.
    void ExpectConnecting(int returnedBefore) {
        ASSERT_TRUE(window_test::WaitUntil([this] { return gate.Held(); }));
        EXPECT_EQ(gate.Returned(), returnedBefore) << "the window's thread waited for the open";
        EXPECT_FALSE(window->PortOpen());
        EXPECT_FALSE(window->IsControlEnabled(kPortCombo));
        EXPECT_FALSE(window->IsControlEnabled(kRefreshButton));
        EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip, "127.0.0.1:7000: connecting...");
    }

    // The window took the result of an open that failed: the panel is free again.
    void WaitForTheOpenTaken() {
        ASSERT_TRUE(
            window_test::WaitUntil([this] { return window->IsControlEnabled(kPortCombo); }));
    }

    void ExpectConnectedToServer() {
        ASSERT_TRUE(window_test::WaitUntil([this] { return window->PortOpen(); }));
        EXPECT_EQ(window->GetText(kConnectButton), "Disconnect");
        EXPECT_TRUE(window->IsControlEnabled(kConnectButton));
        EXPECT_FALSE(window->IsControlEnabled(kPortCombo));
        EXPECT_EQ(window->GetCurSel(kPortCombo), 0);
        EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->text, "127.0.0.1:7000");
    }

    OpenGate gate;
};

TEST_F(NetworkOpenTest, TheAutomaticAttemptConnectsWhileTheWindowRunsItsTimers) {
    clock.Advance(200);
    ExpectConnecting(0);
    EXPECT_EQ(window->GetText(kConnectButton), "Connect");
    // Seconds pass on the window's clock while the connection is being made: the attempts'
    // timer runs and starts no second open.
    clock.Advance(3000);
    EXPECT_TRUE(window->IsTimerRunning(kAutoConnectTimerId));
    EXPECT_EQ(line->opened, std::vector<std::string>{kServer});

    gate.Finish();
    ExpectConnectedToServer();
    EXPECT_FALSE(window->IsTimerRunning(kAutoConnectTimerId));
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(NetworkOpenTest, TheOperatorsConnectShowsConnectingAndTellsWhyItFailed) {
    clock.Advance(200);
    gate.Finish(PortOpenResult::Failed(PortOpenCause::NetworkRefused));  // the attempt: silent
    WaitForTheOpenTaken();
    EXPECT_TRUE(prompts.Messages().empty());
    window->KillTimer(kAutoConnectTimerId);  // only the operator opens from here on

    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 0));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ExpectConnecting(1);
    EXPECT_EQ(window->GetText(kConnectButton), "Connecting...");
    EXPECT_FALSE(window->IsControlEnabled(kConnectButton));

    PortOpenResult refused = PortOpenResult::Failed(PortOpenCause::NetworkRefused);
    refused.address = "127.0.0.1:7000";
    gate.Finish(refused);
    ASSERT_TRUE(window_test::WaitUntil([this] { return !prompts.Messages().empty(); }));
    EXPECT_EQ(prompts.Messages().back().text,
              "socket://127.0.0.1:7000 is not connected.\r\nTry to connect another serial "
              "port.\r\nConnection refused by 127.0.0.1:7000.");
    EXPECT_EQ(window->GetText(kConnectButton), "Connect");
    EXPECT_TRUE(window->IsControlEnabled(kConnectButton));
    EXPECT_TRUE(window->IsControlEnabled(kPortCombo));
    EXPECT_FALSE(window->PortOpen());
}

TEST_F(NetworkOpenTest, ConnectPressedDuringAnAttemptOpensThePickedPortAfterIt) {
    clock.Advance(200);
    ExpectConnecting(0);
    window->KillTimer(kAutoConnectTimerId);
    window->SetCurSel(kPortCombo, 1);  // the combo is locked: the pick made before the attempt
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_EQ(window->GetText(kConnectButton), "Connecting...");

    gate.Finish();  // the attempt's connection is not wanted any more
    ASSERT_TRUE(window_test::WaitUntil([this] { return window->PortOpen(); }));
    EXPECT_EQ(line->opened, (std::vector<std::string>{kServer, dir + "/local"}));
    EXPECT_EQ(line->closeCount, 1);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1);
    EXPECT_EQ(window->GetText(kConnectButton), "Disconnect");
}

TEST_F(NetworkOpenTest, ALostServerIsConnectedAgainOnceEachLookOffTheWindowThread) {
    clock.Advance(200);
    gate.Finish();
    ExpectConnectedToServer();
    line->LoseLink();
    ASSERT_TRUE(window_test::WaitUntil([this] { return !window->PortOpen(); }));
    ASSERT_TRUE(window->IsTimerRunning(kReconnectTimerId));

    clock.Advance(1000);  // a look: the server is still away
    ExpectConnecting(1);
    gate.Finish(PortOpenResult::Failed(PortOpenCause::NetworkRefused));
    WaitForTheOpenTaken();
    EXPECT_FALSE(window->PortOpen());
    EXPECT_TRUE(window->IsTimerRunning(kReconnectTimerId));

    clock.Advance(1000);  // the next look: it is back
    ExpectConnecting(2);
    gate.Finish();
    ExpectConnectedToServer();
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip,
              std::string("Connected again after the link was lost.\n") + kServer);
    EXPECT_EQ(Log(),
              "\r\n>> Serial port socket://127.0.0.1:7000 disconnected. "
              "\r\n>> Serial port socket://127.0.0.1:7000 connected again. ");
    EXPECT_FALSE(window->IsTimerRunning(kReconnectTimerId)) << "once: the wait is over";
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(NetworkOpenTest, ALookUnderWayWhenTheOperatorPressesConnectIsNotTaken) {
    clock.Advance(200);
    gate.Finish();
    ExpectConnectedToServer();
    line->LoseLink();
    ASSERT_TRUE(window_test::WaitUntil([this] { return !window->PortOpen(); }));
    window->KillTimer(kAutoConnectTimerId);

    clock.Advance(1000);
    ExpectConnecting(1);
    window->SetCurSel(kPortCombo, 1);
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_FALSE(window->IsTimerRunning(kReconnectTimerId));
    gate.Finish();
    ASSERT_TRUE(window_test::WaitUntil([this] { return window->PortOpen(); }));
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1);
    EXPECT_EQ(Log().find("connected again"), std::string::npos);
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip, dir + "/local");
}

TEST_F(NetworkOpenTest, ClosingTheWindowDuringAnOpenStopsTheOpenInsteadOfWaitingForIt) {
    clock.Advance(200);
    ExpectConnecting(0);
    window.reset();
    EXPECT_EQ(gate.Returned(), 1);
    EXPECT_EQ(gate.Cancelled(), 1) << "the window waited for the open to end by itself";
}

// Bytes the lost connection left in the ring are not read while a look's open resets it on the
// opener's thread.
TEST_F(NetworkOpenTest, TheRingIsLeftAloneWhileAnOpenIsUnderWay) {
    clock.Advance(200);
    gate.Finish();
    ExpectConnectedToServer();
    line->LoseLink();
    ASSERT_TRUE(window_test::WaitUntil([this] { return !window->PortOpen(); }));
    const int drained = line->queueTaken;
    line->Receive({0x55, 0xAA});  // handed to the window's thread, not taken yet
    clock.Advance(1000);
    ExpectConnecting(1);
    window_test::ProcessEvents();
    EXPECT_EQ(line->queueTaken, drained);
    gate.Finish();
    ExpectConnectedToServer();
}

}  // namespace
}  // namespace orv::test
