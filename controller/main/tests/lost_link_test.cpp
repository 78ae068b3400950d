// A link lost under the window (device unplugged): the window goes back to idle and says so
// once; the watcher's messages are shown on the UI thread.
#include <gtest/gtest.h>

#include <thread>

#include "controller/main/indicators.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

TEST_F(MainWindowTest, LostLinkBehavesAsDisconnectAndSaysSoOnce) {
    ConnectWithHandshake();
    window->GetAntennaInformation();  // an exchange under way
    ASSERT_TRUE(window->Data().busy);
    port->connected = false;  // the port noticed the hang-up

    // Reported from the watcher thread, handled on the UI thread.
    std::thread watcher([this] { port->callbacks.onLinkLost(); });
    watcher.join();
    ASSERT_TRUE(window_test::WaitUntil([this] { return !prompts.Messages().empty(); }));

    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0], (ShownMessage{"The serial port /dev/pts/acu was disconnected.",
                                                   Buttons::Ok, Icon::None}));
    EXPECT_EQ(port->closeCount, 1);
    ExpectDisconnected();

    // A second report, and time passing: no second message, no reconnection loop.
    window->OnLinkLost();
    clock.Advance(10000);
    window_test::ProcessEvents();
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(port->opened.size(), 1u);
    EXPECT_FALSE(window->Data().connected);
}

TEST_F(MainWindowTest, LostLinkAfterTheOperatorDisconnectedIsIgnored) {
    AutoConnect();
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    window->OnLinkLost();
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(port->closeCount, 1);
}

TEST_F(MainWindowTest, TheOperatorCanConnectAgainAfterALostLink) {
    AutoConnect();
    port->connected = false;
    window->OnLinkLost();
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 0));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_TRUE(window->Data().connected);
    EXPECT_EQ(window->GetText(kConnectButton), "Disconnect");
}

TEST_F(MainWindowTest, WatcherMessagesAreShownOnTheUiThread) {
    std::thread watcher([this] { port->callbacks.onMessage("m_QueueRead FULL!"); });
    watcher.join();
    ASSERT_TRUE(window_test::WaitUntil([this] { return !prompts.Messages().empty(); }));
    EXPECT_EQ(prompts.Messages()[0], (ShownMessage{"m_QueueRead FULL!", Buttons::Ok, Icon::None}));
}

// On a watcher thread: stores `bytes` in the port's ring and notifies, after every byte or once
// after the last.
enum class Notify { EachByte, Once };
void WatcherReceives(FakeSerialLink& port, const std::vector<uint8_t>& bytes, Notify notify) {
    std::thread watcher([&] {
        for (uint8_t byte : bytes) {
            port.queue.Push(byte);
            if (notify == Notify::EachByte) {
                port.callbacks.onReceive(0);
            }
        }
        if (notify == Notify::Once) {
            port.callbacks.onReceive(0);
        }
    });
    watcher.join();
}

TEST_F(MainWindowTest, ReceiveNotificationsFromTheWatcherDrainTheRing) {
    AutoConnect();
    const std::vector<uint8_t> answer = {CONNECT, 3};
    WatcherReceives(*port, EncodeFrame(answer), Notify::Once);
    ASSERT_TRUE(window_test::WaitUntil([this] { return SentCodes().size() == 2; }));
    EXPECT_EQ(SentCodes()[1], ANTENNA_INFO);
    EXPECT_EQ(window->GetLamp(kConnectLampSlot)->fill, kBlue);
}

// The watcher notifies once per receive event, and a unit that writes byte by byte makes one event
// per byte. Notifications made before the UI thread took the one on its way are covered by it:
// one drain takes all their bytes. One made after it is handed over again.
TEST_F(MainWindowTest, ReceiveNotificationsOnTheirWayAreHandedOverOnce) {
    AutoConnect();
    const int drainsBefore = port->queueTaken;
    const std::vector<uint8_t> answer = {CONNECT, 3};
    WatcherReceives(*port, EncodeFrame(answer), Notify::EachByte);
    window_test::ProcessEvents();
    EXPECT_EQ(port->queueTaken - drainsBefore, 1);
    ASSERT_EQ(SentCodes().size(), 2u);
    EXPECT_EQ(SentCodes()[1], ANTENNA_INFO);

    const int drainsDone = port->queueTaken;
    WatcherReceives(*port, {0x00}, Notify::Once);
    ASSERT_TRUE(window_test::WaitUntil([&] { return port->queueTaken == drainsDone + 1; }, 5000));
    EXPECT_EQ(port->queue.Count(), 0);
}

}  // namespace
}  // namespace orv::test
