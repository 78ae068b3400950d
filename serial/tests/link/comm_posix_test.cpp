// What the POSIX backend promises beyond the tests both backends share (link_test.cpp): one
// notification per burst, raw terminal settings, the reason of a failed open, the flood and
// full-line rules and a watcher that cannot start. The test holds a pseudo-terminal's master
// side; SerialComm opens the slave side as its port.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "serial/serial_comm.h"
#include "serial/tests/link/link_peer.h"
#include "serial/tests/link/link_recorder.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class PtyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(m_Master, 0);
        ASSERT_EQ(grantpt(m_Master), 0);
        ASSERT_EQ(unlockpt(m_Master), 0);
        m_SlavePath = ptsname(m_Master);
    }
    void TearDown() override { CloseMaster(); }

    void CloseMaster() {
        if (m_Master >= 0) {
            close(m_Master);
            m_Master = -1;
        }
    }
    void WriteMaster(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(write(m_Master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What the slave side sent, until `count` bytes came or the deadline passed.
    std::vector<uint8_t> ReadMaster(size_t count) {
        std::vector<uint8_t> bytes;
        const auto deadline = Clock::now() + kLinkDeadline;
        while (bytes.size() < count && Clock::now() < deadline) {
            pollfd ready{m_Master, POLLIN, 0};
            if (poll(&ready, 1, 100) == 1 && (ready.revents & POLLIN) != 0) {
                uint8_t buffer[256];
                const ssize_t n = read(m_Master, buffer, sizeof buffer);
                if (n > 0) {
                    bytes.insert(bytes.end(), buffer, buffer + n);
                }
            }
        }
        return bytes;
    }
    // What the slave side sent until the line stayed quiet for `quiet`.
    std::vector<uint8_t> ReadQuiet(std::chrono::milliseconds quiet = 200ms) {
        std::vector<uint8_t> bytes;
        pollfd ready{m_Master, POLLIN, 0};
        while (poll(&ready, 1, static_cast<int>(quiet.count())) == 1 &&
               (ready.revents & POLLIN) != 0) {
            uint8_t buffer[4096];
            const ssize_t n = read(m_Master, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    int m_Master = -1;
    std::string m_SlavePath;
    Recorder m_Recorder;
};

TEST_F(PtyTest, BurstsArriveWithOneNotificationEach) {
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 3), 1);
    EXPECT_TRUE(comm.IsConnected());
    EXPECT_TRUE(comm.OpenResult().Opened());
    EXPECT_EQ(comm.DevicePath(), m_SlavePath);

    // Every byte value, so that any line-discipline processing left on would show.
    std::vector<uint8_t> burst(256);
    std::iota(burst.begin(), burst.end(), uint8_t{0});
    for (size_t round = 1; round <= 3; ++round) {
        WriteMaster(burst);
        ASSERT_TRUE(m_Recorder.WaitReceives(round));
        EXPECT_EQ(Drain(comm.m_QueueRead), burst) << "round " << round;
    }
    EXPECT_EQ(m_Recorder.Receives(), (std::vector<uint16_t>{3, 3, 3}));
    EXPECT_TRUE(m_Recorder.Messages().empty());
}

struct SettingsCase {
    uint32_t baud;
    speed_t speed;
};

TEST_F(PtyTest, ConfiguresRaw8N1AtTheGivenSpeed) {
    for (const SettingsCase c :
         {SettingsCase{57600, B57600}, SettingsCase{9600, B9600}, SettingsCase{115200, B115200}}) {
        SerialComm comm;
        ASSERT_EQ(comm.Open(m_SlavePath, c.baud, 0), 1) << c.baud;
        termios settings{};
        // On Linux the master reports the terminal settings of its slave.
        ASSERT_EQ(tcgetattr(m_Master, &settings), 0);
        EXPECT_EQ(cfgetospeed(&settings), c.speed) << c.baud;
        EXPECT_EQ(cfgetispeed(&settings), c.speed) << c.baud;
        EXPECT_EQ(settings.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
        EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_EQ(settings.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP), 0u);
        EXPECT_EQ(settings.c_oflag & OPOST, 0u);
    }
}

// The link both programs open their port with, in a session whose controlling terminal is the
// pseudo-terminal: refused under either name, the terminal's settings left alone.
TEST_F(PtyTest, TheTerminalTheProcessRunsInIsRefused) {
    termios before{};
    ASSERT_EQ(tcgetattr(m_Master, &before), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A session leader's open of a terminal makes it its controlling terminal.
        if (setsid() < 0 || open(m_SlavePath.c_str(), O_RDWR) < 0) {
            _exit(2);
        }
        for (const std::string& port : {std::string("tty"), m_SlavePath}) {
            SerialComm comm;
            if (comm.Open(port, 57600, 0) != 0 ||
                PortOpenText(comm.OpenResult()) !=
                    "This is the terminal the program runs in, not a serial port.") {
                _exit(1);
            }
        }
        _exit(0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    termios after{};
    ASSERT_EQ(tcgetattr(m_Master, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST_F(PtyTest, FailedOpenLeavesNothingBehind) {
    SerialComm holder;
    ASSERT_EQ(holder.Open(m_SlavePath, 57600, 0), 1);
    char regularFile[] = "/tmp/serial_comm_pty_XXXXXX";
    const int fileFd = mkstemp(regularFile);
    ASSERT_GE(fileFd, 0);
    close(fileFd);

    struct FailureCase {
        const char* what;
        std::string port;
        uint32_t baud;
        std::string reason;  // the text of OpenResult() then
    };
    const FailureCase cases[] = {
        {"absent device", "/dev/tvro-absent-port", 57600, "No such device."},
        {"absent name under /dev", "ttyTVROabsent", 57600, "No such device."},
        {"not a terminal", regularFile, 57600, "Not a serial device."},
        {"directory", "/tmp", 57600, "Is a directory."},
        {"locked by another program", m_SlavePath, 57600, "Busy: in use by another program."},
        {"baud 0", m_SlavePath, 0, "Invalid argument."},
        {"no such speed", m_SlavePath, 12345, "Invalid argument."},
    };
    for (const FailureCase& c : cases) {
        const size_t threads = ProcessThreads();
        const size_t descriptors = ProcessHandles();
        SerialComm comm(m_Recorder.Callbacks());
        EXPECT_EQ(comm.Open(c.port, c.baud, 0), 0) << c.what;
        EXPECT_EQ(PortOpenText(comm.OpenResult()), c.reason) << c.what;
        EXPECT_FALSE(comm.IsConnected()) << c.what;
        EXPECT_EQ(ProcessHandles(), descriptors) << c.what;
        EXPECT_EQ(ProcessThreads(), threads) << c.what;
    }
    unlink(regularFile);
    EXPECT_TRUE(m_Recorder.Messages().empty());
    EXPECT_TRUE(holder.IsConnected());
}

// A flood of several megabytes that nobody drains until it is over: one report for the whole
// episode, every byte either received or counted as lost, and the consumer told of the gap.
TEST_F(PtyTest, AFloodIsReportedOncePerEpisodeAndItsLossCounted) {
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    constexpr size_t kFlood = 4 * 1024 * 1024;
    const int flags = fcntl(m_Master, F_GETFL);
    ASSERT_EQ(fcntl(m_Master, F_SETFL, flags & ~O_NONBLOCK), 0);
    const std::vector<uint8_t> chunk(64 * 1024, 0x55);
    for (size_t sent = 0; sent < kFlood; sent += chunk.size()) {
        WriteMaster(chunk);
    }
    // Every byte of the flood either fills the ring or is lost; then the ring is drained.
    EXPECT_TRUE(Eventually([&] { return comm.m_QueueRead.Count() + comm.BytesLost() == kFlood; }))
        << comm.m_QueueRead.Count() << " + " << comm.BytesLost();
    const uint64_t received = Drain(comm.m_QueueRead).size();
    EXPECT_EQ(received + comm.BytesLost(), kFlood);
    EXPECT_GT(comm.BytesLost(), 0u);
    EXPECT_EQ(m_Recorder.Messages(), std::vector<std::string>{"m_QueueRead FULL!"});

    // The next overflow is a new episode, reported again.
    const uint64_t lost = comm.BytesLost();
    for (int i = 0; i < 8; ++i) {
        WriteMaster(std::vector<uint8_t>(2048, 0x66));
    }
    ASSERT_TRUE(Eventually([&] { return m_Recorder.Messages().size() == 2; }));
    EXPECT_TRUE(Eventually([&] { return comm.BytesLost() > lost; }));
}

// Close ends the watcher at once, also in the middle of a burst from a unit that keeps the
// input queue from emptying: from the moment Close begins, the watcher reads no further block.
// The watcher is held in its overflow report (made inside the burst) until Close begins.
TEST_F(PtyTest, CloseEndsTheWatcherInTheMiddleOfABurst) {
    SerialComm* link = nullptr;
    std::atomic<bool> overflowed{false};
    std::atomic<uint64_t> readAtClose{0};
    const auto read = [&] { return link->m_QueueRead.Count() + link->BytesLost(); };
    SerialCallbacks callbacks;
    callbacks.onMessage = [&](const std::string&) {
        overflowed = true;
        EXPECT_TRUE(Eventually([&] { return !link->IsConnected(); }));
        readAtClose = read();
    };
    SerialComm comm(callbacks);
    link = &comm;
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    const int flags = fcntl(m_Master, F_GETFL);
    ASSERT_EQ(fcntl(m_Master, F_SETFL, flags | O_NONBLOCK), 0);
    std::atomic<bool> stop{false};
    std::thread unit([&] {
        const std::vector<uint8_t> chunk(ReceiveQueue::kSize, 0x55);
        while (!stop) {
            pollfd room{m_Master, POLLOUT, 0};
            if (poll(&room, 1, 10) == 1 && (room.revents & POLLOUT) != 0) {
                [[maybe_unused]] const ssize_t n = write(m_Master, chunk.data(), chunk.size());
            }
        }
    });
    EXPECT_TRUE(Eventually([&] { return overflowed.load(); }));
    comm.Close();
    stop = true;
    unit.join();
    EXPECT_EQ(read(), readAtClose.load());
}

TEST_F(PtyTest, WriteFrameWritesTheWholeFrame) {
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    std::vector<uint8_t> frame(259);
    std::iota(frame.begin(), frame.end(), uint8_t{0});
    EXPECT_TRUE(comm.WriteFrame(frame.data(), frame.size()));
    EXPECT_EQ(ReadMaster(frame.size()), frame);
    EXPECT_TRUE(comm.WriteFrame(frame.data(), 0));
}

TEST_F(PtyTest, WriteFrameWithoutAnOpenPortWritesNothing) {
    SerialComm comm(m_Recorder.Callbacks());
    const uint8_t frame[] = {0x02, 0x01, 0x01, 0x02, 0x03};
    EXPECT_FALSE(comm.WriteFrame(frame, sizeof frame));
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    comm.Close();
    EXPECT_FALSE(comm.WriteFrame(frame, sizeof frame));
    EXPECT_EQ(m_Recorder.LinkLost(), 0);
}

// The peer's side stops taking output (its buffer is full, flow control): a frame is dropped
// whole within the bound instead of stalling the writer, later ones are tried without waiting,
// and a link that keeps refusing is lost, once.
TEST_F(PtyTest, RefusedOutputDropsWholeFramesQuicklyAndEndsAsALostLink) {
    const int slave = open(m_SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    const uint8_t frame[] = {0x02, 0x01, 0x0E, 0x0F, 0x03};
    ASSERT_EQ(tcflow(slave, TCOOFF), 0);

    auto start = Clock::now();
    EXPECT_FALSE(comm.WriteFrame(frame, sizeof frame));
    const auto first = Clock::now() - start;
    EXPECT_GE(first, std::chrono::milliseconds(SerialComm::kWriteBoundMs - 10));
    EXPECT_LT(first, std::chrono::milliseconds(SerialComm::kWriteBoundMs + 200));
    start = Clock::now();
    EXPECT_FALSE(comm.WriteFrame(frame, sizeof frame));
    EXPECT_EQ(comm.WriteByte(frame), 0);
    EXPECT_LT(Clock::now() - start, 50ms) << "a refusing line is not waited for again";
    EXPECT_TRUE(comm.IsConnected());
    EXPECT_EQ(m_Recorder.LinkLost(), 0);

    // The line takes output again: the refusal is over, nothing of the dropped frames came.
    ASSERT_EQ(tcflow(slave, TCOON), 0);
    EXPECT_TRUE(comm.WriteFrame(frame, sizeof frame));
    EXPECT_EQ(ReadMaster(sizeof frame), std::vector<uint8_t>(frame, frame + sizeof frame));
    EXPECT_TRUE(ReadQuiet().empty()) << "nothing of a dropped frame went out";

    // Refused again, for longer than kRefusedOutputLostMs: lost, reported once.
    ASSERT_EQ(tcflow(slave, TCOOFF), 0);
    const auto refusedFrom = Clock::now();
    while (comm.IsConnected() && Clock::now() - refusedFrom < 5s) {
        EXPECT_FALSE(comm.WriteFrame(frame, sizeof frame));
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_FALSE(comm.IsConnected());
    EXPECT_GE(Clock::now() - refusedFrom,
              std::chrono::milliseconds(SerialComm::kRefusedOutputLostMs));
    ASSERT_TRUE(m_Recorder.WaitLinkLost());
    EXPECT_FALSE(comm.WriteFrame(frame, sizeof frame));
    comm.Close();
    EXPECT_EQ(m_Recorder.LinkLost(), 1);
    ASSERT_EQ(tcflow(slave, TCOON), 0);
    EXPECT_TRUE(ReadQuiet().empty());
    close(slave);

    // A new connection starts with a line that is not refusing.
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    EXPECT_TRUE(comm.WriteFrame(frame, sizeof frame));
}

// A line that fills up takes part of the last frame: its rest goes out before the next frame,
// so the peer never sees a frame cut short.
TEST_F(PtyTest, ANearlyFullLineNeverCutsAFrame) {
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    std::vector<uint8_t> frame(97);
    std::iota(frame.begin(), frame.end(), uint8_t{1});
    frame.front() = 0x02;
    frame.back() = 0x03;
    size_t accepted = 0;
    while (comm.WriteFrame(frame.data(), frame.size())) {
        ++accepted;
        ASSERT_LT(accepted, 100000u) << "the line never filled";
    }
    // The peer reads again; the next frame goes out after the rest of any begun one.
    std::vector<uint8_t> received = ReadQuiet();
    ASSERT_TRUE(Eventually([&] { return comm.WriteFrame(frame.data(), frame.size()); }));
    ++accepted;
    const std::vector<uint8_t> more = ReadQuiet();
    received.insert(received.end(), more.begin(), more.end());
    ASSERT_EQ(received.size(), accepted * frame.size());
    for (size_t at = 0; at < received.size(); at += frame.size()) {
        ASSERT_TRUE(std::equal(frame.begin(), frame.end(), received.begin() + at))
            << "frame " << at / frame.size() << " cut";
    }
    EXPECT_TRUE(comm.IsConnected());
    EXPECT_EQ(m_Recorder.LinkLost(), 0);
}

// Byte by byte a line that refuses output holds the writer no longer than a whole frame would:
// 85 bytes written one at a time return within a second together.
TEST_F(PtyTest, WriteByteOnARefusingLineIsBoundedToo) {
    const int slave = open(m_SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    ASSERT_EQ(tcflow(slave, TCOOFF), 0);
    const uint8_t byte = 0x41;
    const auto start = Clock::now();
    for (int i = 0; i < 85; ++i) {
        EXPECT_EQ(comm.WriteByte(&byte), 0);
    }
    EXPECT_LT(Clock::now() - start, 1s);
    tcflow(slave, TCOON);
    close(slave);
}

TEST_F(PtyTest, AFullLineNeverHoldsTheWriterLongerThanTheBound) {
    const int slave = open(m_SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
    ASSERT_EQ(tcflow(slave, TCOOFF), 0);
    std::vector<uint8_t> frame(85, 0x20);
    const auto start = Clock::now();
    for (int i = 0; i < 5; ++i) {
        comm.WriteFrame(frame.data(), frame.size());
    }
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(SerialComm::kWriteBoundMs + 300));
    tcflow(slave, TCOON);
    close(slave);
}

TEST_F(PtyTest, WatcherThatCannotStartIsReportedAndOpenFails) {
    const size_t threads = ProcessThreads();
    const size_t descriptors = ProcessHandles();
    // Leave exactly one descriptor number free: enough for the port, not for the wake-up pipe.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree) + 1;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);

    SerialComm comm(m_Recorder.Callbacks());
    const int opened = comm.Open(m_SlavePath, 57600, 0);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(comm.IsConnected());
    EXPECT_EQ(m_Recorder.Messages(),
              std::vector<std::string>{"Error while creating ThreadWatchComm, " + m_SlavePath});
    EXPECT_EQ(ProcessHandles(), descriptors);
    EXPECT_EQ(ProcessThreads(), threads);
    // The port was released: it opens normally now.
    EXPECT_EQ(comm.Open(m_SlavePath, 57600, 0), 1);
}

}  // namespace
}  // namespace orv
