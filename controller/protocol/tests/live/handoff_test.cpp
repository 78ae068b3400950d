// The hand-off from the serial watcher thread to the UI thread, Qt-free, so that
// ThreadSanitizer sees all of it: the real SerialComm and its watcher on a pseudo-terminal, its
// notifications posted to a queue that the test thread (the "UI thread") runs, as the main
// window's Dialog::Post does; there the frame link drains the ring and dispatches into
// ControllerData, requests go out with WriteFrame, the messages and the lost link arrive.
// Floods (overflow episodes and their gap), writes racing reads, a line that refuses output
// while it hangs up: the cases where the two threads meet.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "controller/protocol/frame_link.h"
#include "controller/protocol/request_builder.h"
#include "controller/protocol/response_dispatcher.h"
#include "recording_actions.h"
#include "serial/serial_comm.h"
#include "simulators/common/pseudo_terminal.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

// Dialog::Post without Qt: any thread posts, the UI thread runs the tasks in order.
class PostQueue {
  public:
    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(m_Mutex);
            m_Tasks.push_back(std::move(task));
        }
        m_Posted.notify_one();
    }
    // Runs the posted tasks until `done` holds or `limit` passed; false on the limit.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            std::unique_lock lock(m_Mutex);
            if (!m_Posted.wait_until(lock, std::min(deadline, Clock::now() + 20ms),
                                     [this] { return !m_Tasks.empty(); })) {
                if (Clock::now() >= deadline) {
                    return done();
                }
                continue;
            }
            std::function<void()> task = std::move(m_Tasks.front());
            m_Tasks.pop_front();
            lock.unlock();
            task();
        }
        return true;
    }

  private:
    std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<std::function<void()>> m_Tasks;
};

// The UI side: what the main window does with the port's notifications, minus the windows.
class UiSide : public fakes::RecordingActions {
  public:
    explicit UiSide(PostQueue& queue)
        : m_Queue(queue),
          m_Comm({.onReceive = [this](uint16_t) { m_Queue.Post([this] { OnReceive(); }); },
                  .onMessage =
                      [this](const std::string& text) {
                          m_Queue.Post([this, text] { messages.push_back(text); });
                      },
                  .onLinkLost = [this] { m_Queue.Post([this] { OnLinkLost(); }); }}) {}

    bool SendCommand(uint8_t code) override {
        RecordingActions::SendCommand(code);
        m_Link.SendCommand(code);
        return true;
    }
    void OnReceive() {
        ++notifications;
        m_Link.OnReceive(m_Comm.m_QueueRead);
    }
    void OnLinkLost() {
        ++linksLost;
        m_Comm.Close();  // as Disconnect does
    }
    SerialComm& Comm() { return m_Comm; }
    FrameLink& Link() { return m_Link; }

    std::unique_ptr<ControllerData> data = std::make_unique<ControllerData>();
    std::vector<std::string> messages;
    int notifications = 0;
    int linksLost = 0;
    int statusAnswers = 0;

  private:
    PostQueue& m_Queue;
    SerialComm m_Comm;
    FrameLink m_Link{
        [this](uint8_t code, uint8_t* staging) { return BuildRequest(code, *data, {}, staging); },
        [this](const uint8_t* frame, size_t size) { return m_Comm.WriteFrame(frame, size); },
        [this](const PayloadView& payload) {
            statusAnswers += payload.Code() == STATUS ? 1 : 0;
            DispatchResponse(payload, *data, *this);
        }};
};

class HandOffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        m_Master = OpenPtyMaster(&m_SlavePath, &error);
        ASSERT_GE(m_Master, 0) << error;
        ASSERT_EQ(ui.Comm().Open(m_SlavePath, 57600, 0), 1);
    }
    void TearDown() override {
        StopPeer();
        ui.Comm().Close();
        if (m_Master >= 0) {
            close(m_Master);
        }
    }

    // The unit, on its own thread: answers every STATUS request, and runs `extra` each turn.
    void StartPeer(std::function<void(int master)> extra = {}) {
        m_Peer = std::thread([this, extra] {
            FrameAssembler assembler;
            const Bytes answer = EncodeFrame(Bytes(25, STATUS));
            while (!m_StopPeer) {
                pollfd p{m_Master, POLLIN, 0};
                poll(&p, 1, 2);
                uint8_t buffer[4096];
                const ssize_t n = m_Reading ? read(m_Master, buffer, sizeof buffer) : 0;
                for (ssize_t i = 0; i < n; ++i) {
                    if (assembler.Push(buffer[i]) && assembler.Payload().Code() == STATUS) {
                        [[maybe_unused]] const ssize_t w =
                            write(m_Master, answer.data(), answer.size());
                        ++m_StatusRequests;
                    }
                }
                if (extra) {
                    extra(m_Master);
                }
            }
        });
    }
    void StopPeer() {
        m_StopPeer = true;
        if (m_Peer.joinable()) {
            m_Peer.join();
        }
    }

    PostQueue queue;
    UiSide ui{queue};
    int m_Master = -1;
    std::string m_SlavePath;
    std::thread m_Peer;
    std::atomic<bool> m_StopPeer{false};
    std::atomic<bool> m_Reading{true};
    std::atomic<int> m_StatusRequests{0};
};

// Requests out, answers in, through the ring and the posted notifications, many times over.
TEST_F(HandOffTest, AnswersComeThroughThePostedNotifications) {
    StartPeer();
    for (int i = 0; i < 300; ++i) {
        ui.SendCommand(STATUS);
        ASSERT_TRUE(queue.RunUntil([&] { return ui.statusAnswers > i; })) << i;
    }
    EXPECT_GT(ui.notifications, 0);
    EXPECT_TRUE(ui.messages.empty());
}

// A flood that overflows the ring again and again while the UI thread drains it and writes:
// one report per episode, the gaps seen, and frames after the flood still come through.
TEST_F(HandOffTest, FloodsOverflowTheRingWhileTheUiThreadDrainsAndWrites) {
    std::atomic<size_t> flooded{0};
    constexpr size_t kFlood = 3 * 1024 * 1024;
    StartPeer([&](int master) {
        if (flooded < kFlood) {
            Bytes noise(8192);
            for (size_t i = 0; i < noise.size(); ++i) {
                noise[i] = static_cast<uint8_t>(i * 131 + flooded);
            }
            const ssize_t n = write(master, noise.data(), noise.size());
            flooded += n > 0 ? static_cast<size_t>(n) : 0;
        }
    });
    ASSERT_TRUE(queue.RunUntil(
        [&] {
            ui.SendCommand(STATUS);
            return flooded >= kFlood;
        },
        60s));
    const int answers = ui.statusAnswers;
    ASSERT_TRUE(queue.RunUntil([&] {
        ui.SendCommand(STATUS);
        return ui.statusAnswers > answers + 3;
    }));
    EXPECT_GT(ui.Comm().BytesLost(), 0u);
    for (const std::string& text : ui.messages) {
        EXPECT_EQ(text, "m_QueueRead FULL!");
    }
}

// The line refuses output (the unit stops reading) while the UI thread keeps writing: the lost
// link, found on the UI thread, meets the watcher; then the unit hangs up as well. One report.
TEST_F(HandOffTest, ALostLinkFromTheWriterAndAHangUpAreReportedOnce) {
    const int slave = open(m_SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    StartPeer();
    ASSERT_EQ(tcflow(slave, TCOOFF), 0);
    ASSERT_TRUE(queue.RunUntil(
        [&] {
            ui.SendCommand(STATUS);
            return ui.linksLost > 0;
        },
        20s));
    StopPeer();
    close(m_Master);
    m_Master = -1;
    queue.RunUntil([] { return false; }, 300ms);
    EXPECT_EQ(ui.linksLost, 1);
    EXPECT_FALSE(ui.Comm().IsConnected());
    tcflow(slave, TCOON);
    close(slave);
}

// Hang-ups while data streams in, each followed by a new Open: the watcher's end, Close and the
// ring's reset never overlap.
TEST_F(HandOffTest, HangUpsWhileDataStreamsInThenOpenAgain) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const Bytes answer = EncodeFrame(Bytes(25, STATUS));
        for (int i = 0; i < 40; ++i) {
            [[maybe_unused]] const ssize_t n = write(m_Master, answer.data(), answer.size());
        }
        close(m_Master);
        const int lost = ui.linksLost;
        ASSERT_TRUE(queue.RunUntil([&] { return ui.linksLost > lost; }));
        std::string error;
        m_Master = OpenPtyMaster(&m_SlavePath, &error);
        ASSERT_GE(m_Master, 0) << error;
        ui.Link().Reset();
        ASSERT_EQ(ui.Comm().Open(m_SlavePath, 57600, 0), 1);
    }
    EXPECT_EQ(ui.linksLost, 20);
}

}  // namespace
}  // namespace orv
