// The real acu-sim program on a real pseudo-terminal, driven through its link as a controller
// would drive a serial port. Every wait is bounded; the fixture stops the program in TearDown.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "simulators/common/child_process.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

// Reads a program's output on a thread of its own for as long as it lives, so that the program
// never waits on a full pipe, and tells when a line holding `text` came.
class OutputWatch {
  public:
    OutputWatch(ChildProcess& child, std::string text)
        : m_Text(std::move(text)), m_Thread([this, &child] { Read(child); }) {}
    ~OutputWatch() {
        {
            const std::lock_guard lock(m_Mutex);
            m_Stop = true;
        }
        m_Thread.join();
    }
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

    bool WaitSeen(std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_Mutex);
        return m_Seen.wait_for(lock, timeout, [this] { return m_Found; });
    }

  private:
    void Read(ChildProcess& child) {
        std::string line;
        for (;;) {
            const bool got = child.WaitForLine("", 100ms, &line);
            const std::lock_guard lock(m_Mutex);
            if (got && line.find(m_Text) != std::string::npos) {
                m_Found = true;
                m_Seen.notify_all();
            }
            if (m_Stop) {
                return;
            }
        }
    }

    const std::string m_Text;
    std::mutex m_Mutex;
    std::condition_variable m_Seen;
    bool m_Found = false;
    bool m_Stop = false;
    std::thread m_Thread;  // last: starts when the rest is ready
};

class AcuSimTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Dir.Made()); }

    void TearDown() override {
        if (m_Port >= 0) {
            close(m_Port);
        }
        m_Sim.Stop();
    }

    // Starts acu-sim with the link in the temporary folder and waits until it listens.
    // `withLog`: its standard error (the --verbose log) is read with its output.
    void StartSim(const std::vector<std::string>& flags = {}, bool withLog = false) {
        ASSERT_TRUE(StartSimulator(m_Sim, ACU_SIM_PATH, m_Link, flags, withLog));
    }

    // The next --verbose line about a frame sent ("[  time] -> ..."), from the arrow on; "" when
    // none comes within 3 s.
    std::string NextSentLine() {
        std::string line;
        while (m_Sim.WaitForLine("[", 3000ms, &line)) {
            if (const size_t arrow = line.find("] -> "); arrow != std::string::npos) {
                return line.substr(arrow + 2);
            }
        }
        return "";
    }

    // Opens the link the way a controller opens its serial port.
    void OpenPort() {
        m_Port = OpenAsSerialPort(m_Link);
        ASSERT_GE(m_Port, 0) << std::strerror(errno);
    }

    void ClosePort() {
        close(m_Port);
        m_Port = -1;
    }

    void Send(const Bytes& payload) {
        const Bytes frame = EncodeFrame(payload);
        ASSERT_EQ(write(m_Port, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
    }

    // The payload of the next frame that passes the checks, or nothing within `timeout`.
    std::optional<Bytes> ReadFrame(std::chrono::milliseconds timeout = 3000ms) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            pollfd pfd{m_Port, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (poll(&pfd, 1, static_cast<int>(left.count()) + 1) <= 0 || !(pfd.revents & POLLIN)) {
                continue;
            }
            uint8_t byte;
            if (read(m_Port, &byte, 1) == 1 && m_Assembler.Push(byte)) {
                const PayloadView p = m_Assembler.Payload();
                return Bytes(p.data, p.data + p.length);
            }
        }
        return std::nullopt;
    }

    // Sends `request` and returns the next accepted frame.
    std::optional<Bytes> Ask(const Bytes& request) {
        Send(request);
        return ReadFrame();
    }

    TempFolder m_Dir{"acusim-e2e"};
    std::string m_Link = m_Dir.File("acu");
    ChildProcess m_Sim;
    int m_Port = -1;
    FrameAssembler m_Assembler;
};

TEST_F(AcuSimTest, AnswersConnectAndStatus) {
    StartSim();
    OpenPort();
    ASSERT_EQ(write(m_Port, "\x02\x01\x01\x02\x03", 5), 5);  // CONNECT
    const auto connect = ReadFrame();
    ASSERT_TRUE(connect);
    ASSERT_EQ(connect->size(), 2u);
    EXPECT_EQ((*connect)[0], CONNECT);
    EXPECT_GE((*connect)[1], 2);

    const auto status = Ask({STATUS});
    ASSERT_TRUE(status);
    EXPECT_EQ(status->size(), 25u);
    EXPECT_EQ((*status)[0], STATUS);
}

TEST_F(AcuSimTest, KeepsServingWhenThePortIsClosedAndReopened) {
    StartSim();
    OpenPort();
    ASSERT_TRUE(Ask({CONNECT}));
    ClosePort();
    OpenPort();
    const auto again = Ask({ANTENNA_INFO});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 50u);
}

TEST_F(AcuSimTest, HangupAfterDropsTheLineThenExits) {
    StartSim({"--hangup-after", "1"});
    OpenPort();
    ASSERT_TRUE(Ask({CONNECT}));

    bool dropped = false;
    const auto deadline = Clock::now() + 5s;
    while (!dropped && Clock::now() < deadline) {
        pollfd pfd{m_Port, POLLIN, 0};
        poll(&pfd, 1, 100);
        uint8_t byte;
        const ssize_t n = pfd.revents ? read(m_Port, &byte, 1) : 1;
        dropped = (pfd.revents & POLLHUP) || n == 0 || (n < 0 && errno == EIO);
    }
    EXPECT_TRUE(dropped) << "the line did not drop";
    EXPECT_EQ(m_Sim.WaitExit(5s), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_Link)));
}

TEST_F(AcuSimTest, TerminateRemovesTheLink) {
    StartSim();
    ASSERT_TRUE(fs::is_symlink(m_Link));
    m_Sim.Signal(SIGTERM);
    EXPECT_EQ(m_Sim.WaitExit(5s), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_Link)));
}

TEST_F(AcuSimTest, Usr1SendsDataLoadBegin) {
    StartSim();
    OpenPort();
    m_Sim.Signal(SIGUSR1);
    EXPECT_EQ(ReadFrame(), Bytes{DATA_LOAD_BEGIN});
}

TEST_F(AcuSimTest, LoadBeginAfterCountsFromTheFirstConnect) {
    StartSim({"--load-begin-after", "0.2"});
    OpenPort();
    ASSERT_EQ(Ask({CONNECT}).value_or(Bytes{}).at(0), CONNECT);
    EXPECT_EQ(ReadFrame(), Bytes{DATA_LOAD_BEGIN});
}

TEST_F(AcuSimTest, SplitNoisyDelayedAnswersStillAssemble) {
    StartSim({"--split", "--noise", "--delay", "50"});
    OpenPort();
    for (int i = 0; i < 3; ++i) {
        const auto status = Ask({STATUS});
        ASSERT_TRUE(status);
        EXPECT_EQ(status->size(), 25u);
    }
}

TEST_F(AcuSimTest, CorruptedAnswersAreRejectedByTheFrameChecks) {
    StartSim({"--corrupt-every", "2"});
    OpenPort();
    EXPECT_TRUE(Ask({CONNECT}));
    Send({CONNECT});  // its answer carries a wrong checksum
    EXPECT_EQ(Ask({ANTENNA_INFO}).value_or(Bytes{}).size(), 50u);
}

// --verbose says which answers --drop-every kept off the line.
TEST_F(AcuSimTest, VerboseMarksTheAnswersDropped) {
    StartSim({"--drop-every", "2", "--verbose"}, true);
    OpenPort();
    EXPECT_EQ(Ask({ANTENNA_INFO}).value_or(Bytes{}).size(), 50u);
    Send({CONNECT});  // its answer is dropped: the next frame that comes is SETUP_MODE's
    EXPECT_EQ(Ask({SETUP_MODE}).value_or(Bytes{}).at(0), SETUP_MODE);
    const std::string antennaInfo = NextSentLine();
    EXPECT_EQ(antennaInfo.rfind("-> ANTENNA_INFO ", 0), 0u) << antennaInfo;
    EXPECT_EQ(antennaInfo.find("dropped"), std::string::npos) << antennaInfo;
    const std::string connect = NextSentLine();
    EXPECT_EQ(connect.rfind("-> CONNECT state=", 0), 0u) << connect;
    const std::string note = " dropped (--drop-every)";
    ASSERT_GT(connect.size(), note.size());
    EXPECT_EQ(connect.substr(connect.size() - note.size()), note);
    const std::string setupMode = NextSentLine();
    EXPECT_EQ(setupMode.rfind("-> SETUP_MODE ", 0), 0u) << setupMode;
    EXPECT_EQ(setupMode.back(), ']') << setupMode;
}

TEST_F(AcuSimTest, SilentNeverAnswers) {
    StartSim({"--silent"});
    OpenPort();
    Send({CONNECT});
    EXPECT_FALSE(ReadFrame(300ms));
}

// A controller that stops reading while it keeps asking: acu-sim's answers pile up until the
// line's buffer is full. When it reads again it finds whole frames only: a frame written in part,
// with the rest dropped, would corrupt the frame after it too.
TEST_F(AcuSimTest, APeerThatStopsReadingGetsWholeFramesOnly) {
    StartSim({"--verbose"}, true);
    // Its log says when it drops an answer, which it does only once the line's buffer is full:
    // when the line takes nothing of a frame, or too many frames wait for room.
    OutputWatch full(m_Sim, "output dropped: ");
    OpenPort();
    ASSERT_TRUE(Ask({CONNECT}));
    const Bytes status = EncodeFrame(Bytes{STATUS});
    Bytes requests;
    for (int i = 0; i < 4000; ++i) {
        requests.insert(requests.end(), status.begin(), status.end());
    }
    size_t sent = 0;
    const auto deadline = Clock::now() + 20s;
    while (sent < requests.size() && Clock::now() < deadline) {
        const ssize_t n = write(m_Port, requests.data() + sent, requests.size() - sent);
        if (n > 0) {
            sent += static_cast<size_t>(n);
        } else {
            pollfd room{m_Port, POLLOUT, 0};
            poll(&room, 1, 10);
        }
    }
    ASSERT_EQ(sent, requests.size());
    ASSERT_TRUE(full.WaitSeen(20s)) << "the line's buffer never filled";

    // Read everything now; every byte belongs to a good frame.
    Bytes received;
    for (auto quiet = Clock::now(); Clock::now() - quiet < 500ms;) {
        uint8_t buffer[4096];
        const ssize_t n = read(m_Port, buffer, sizeof buffer);
        if (n > 0) {
            received.insert(received.end(), buffer, buffer + n);
            quiet = Clock::now();
        } else {
            pollfd ready{m_Port, POLLIN, 0};
            poll(&ready, 1, 20);
        }
    }
    ASSERT_GT(received.size(), 0u);
    FrameAssembler assembler;
    size_t good = 0;
    size_t since = 0;
    int frames = 0;
    for (uint8_t b : received) {
        ++since;
        if (assembler.Push(b)) {
            good += since;
            since = 0;
            ++frames;
        }
    }
    EXPECT_EQ(good, received.size()) << frames << " good frames in " << received.size() << " bytes";
    EXPECT_LT(frames, 4000) << "the line's buffer never filled";
    // And it still answers.
    const auto answer = Ask({STATUS});
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)[0], STATUS);
}

TEST_F(AcuSimTest, BadCommandLineFails) {
    ASSERT_TRUE(m_Sim.Start({ACU_SIM_PATH, "--drop-every", "x"}));
    EXPECT_EQ(m_Sim.WaitExit(5s), 2);
}

}  // namespace
}  // namespace orv
