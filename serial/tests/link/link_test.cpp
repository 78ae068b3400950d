// SerialComm against the far end of a real line, one test source for both backends: natively a
// pseudo-terminal, in the Windows build serial-peer behind a Wine COM port (see link_peer.h).
// Real time, bounded waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
using Bytes = std::vector<uint8_t>;

// The process runs `count` threads of its own, or comes to within the deadline; the system's
// workers come and go and are not counted (see ProcessThreads).
::testing::AssertionResult ThreadsSettleAt(size_t count) {
    if (Eventually([&] { return ProcessThreads() == count; })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << count << " threads, have\n"
                                         << DescribeThreads();
}

// No thread is left beyond `count`: the check after a close or a failed open. A worker that the
// system ran of its own when `count` was taken may have ended since, leaving fewer.
::testing::AssertionResult NoThreadBeyond(size_t count) {
    if (Eventually([&] { return ProcessThreads() <= count; })) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected at most " << count << " threads, have\n"
                                         << DescribeThreads();
}

class LinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        m_Peer = MakeLinkPeer(error);
        ASSERT_NE(m_Peer, nullptr) << error;
        m_Port = m_Peer->PortName();
    }

    // Takes what is in the ring until `count` bytes came or the deadline passed.
    static Bytes TakeFromRing(ReceiveQueue& ring, size_t count) {
        Bytes bytes;
        Eventually([&] {
            uint8_t byte = 0;
            while (ring.Pop(byte)) {
                bytes.push_back(byte);
            }
            return bytes.size() >= count;
        });
        return bytes;
    }
    std::unique_ptr<LinkPeer> m_Peer;
    std::string m_Port;
    Recorder m_Recorder;
};

TEST_F(LinkTest, BurstsArriveWithTheirPortTag) {
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_Port, 57600, 3), 1);
    EXPECT_TRUE(comm.IsConnected());

    // Every byte value, so that any processing of the line (flow control, line ends) would show.
    Bytes burst(256);
    std::iota(burst.begin(), burst.end(), uint8_t{0});
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(m_Peer->Send(burst));
        ASSERT_TRUE(m_Recorder.WaitReceives(1));
        EXPECT_EQ(TakeFromRing(comm.m_QueueRead, burst.size()), burst) << "round " << round;
    }
    const std::vector<uint16_t> receives = m_Recorder.Receives();
    EXPECT_TRUE(std::all_of(receives.begin(), receives.end(), [](uint16_t t) { return t == 3; }));
    EXPECT_TRUE(m_Recorder.Messages().empty());
}

TEST_F(LinkTest, WriteByteReachesTheOtherEnd) {
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_Port, 57600, 0), 1);
    Bytes frame = {0x02, 0x05, 0x0A, 0x0D, 0x11, 0x13, 0x03, 0xFF, 0x00, 0x03};
    Bytes all(256);
    std::iota(all.begin(), all.end(), uint8_t{0});
    frame.insert(frame.end(), all.begin(), all.end());
    for (const uint8_t& byte : frame) {
        EXPECT_EQ(comm.WriteByte(&byte), 1);
    }
    EXPECT_EQ(m_Peer->Receive(frame.size(), kLinkDeadline), frame);
}

TEST_F(LinkTest, WriteByteWithoutAnOpenPortWritesNothing) {
    SerialComm comm(m_Recorder.Callbacks());
    const uint8_t byte = 0x02;
    EXPECT_EQ(comm.WriteByte(&byte), 0);
    EXPECT_FALSE(comm.IsConnected());

    ASSERT_EQ(comm.Open(m_Port, 57600, 0), 1);
    comm.Close();
    EXPECT_EQ(comm.WriteByte(&byte), 0);
    comm.Close();  // a second Close does nothing
    EXPECT_FALSE(comm.IsConnected());
    EXPECT_TRUE(m_Peer->Receive(1, 200ms).empty());
}

TEST_F(LinkTest, CloseEndsTheWaitingWatcherAtOnce) {
    const size_t threads = ProcessThreads();
    const size_t handles = ProcessHandles();
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_Port, 57600, 0), 1);
    EXPECT_TRUE(ThreadsSettleAt(threads + 1));

    // Let the watcher get into its wait first: one receive event, then silence.
    ASSERT_TRUE(m_Peer->Send({0x41}));
    ASSERT_TRUE(m_Recorder.WaitReceives(1));

    const auto start = Clock::now();
    comm.Close();  // returns only after the watcher has ended
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_TRUE(NoThreadBeyond(threads));
    EXPECT_TRUE(Eventually([&] { return ProcessHandles() == handles; }));
    EXPECT_EQ(m_Recorder.LinkLost(), 0);
    // The port is free again.
    EXPECT_EQ(comm.Open(m_Port, 57600, 0), 1);
}

TEST_F(LinkTest, ConfiguresTheSpeedAnd8N1) {
    for (const uint32_t baud : {57600u, 9600u, 115200u}) {
        SerialComm comm;
        ASSERT_EQ(comm.Open(m_Port, baud, 0), 1) << baud;
        PeerLineSettings settings;
        ASSERT_TRUE(m_Peer->Settings(settings));
        EXPECT_EQ(settings.baud, baud);
        EXPECT_EQ(settings.dataBits, 8) << baud;
        EXPECT_FALSE(settings.parity) << baud;
        EXPECT_FALSE(settings.twoStopBits) << baud;
    }
}

TEST_F(LinkTest, FailedOpenLeavesNothingBehind) {
    SerialComm holder(m_Recorder.Callbacks());
    ASSERT_EQ(holder.Open(m_Port, 57600, 0), 1);
    // The holder's watcher in its wait, as in use.
    ASSERT_TRUE(m_Peer->Send({0x41}));
    ASSERT_TRUE(m_Recorder.WaitReceives(1));
    struct FailureCase {
        const char* what;
        std::string port;
        uint32_t baud;
        PortOpenCause cause;
    };
    const FailureCase cases[] = {
        {"absent device", m_Peer->AbsentPortName(), 57600, PortOpenCause::NotFound},
        {"in use by another program", m_Port, 57600, PortOpenCause::Busy},
        {"baud 0", m_Port, 0, PortOpenCause::Other},
    };
    for (const FailureCase& c : cases) {
        if (c.port == m_Port && c.baud != 0 && !SecondOpenRefused()) {
            continue;  // under Wine a second open of a COM port succeeds
        }
        const size_t threads = ProcessThreads();
        const size_t handles = ProcessHandles();
        SerialComm comm(m_Recorder.Callbacks());
        EXPECT_EQ(comm.Open(c.port, c.baud, 0), 0) << c.what;
        EXPECT_EQ(comm.OpenResult().cause, c.cause) << c.what;
        // The system's own text for its own code, not a fallback for a code it does not know.
        const std::string text = PortOpenText(comm.OpenResult());
        EXPECT_EQ(text.find("nknown"), std::string::npos) << c.what << ": " << text;
        EXPECT_FALSE(comm.IsConnected()) << c.what;
        // The system may run a worker of its own for a moment (Wine, for the holder's waits).
        EXPECT_TRUE(Eventually([&] { return ProcessHandles() == handles; })) << c.what;
        EXPECT_TRUE(NoThreadBeyond(threads)) << c.what;
    }
    EXPECT_TRUE(m_Recorder.Messages().empty());
    EXPECT_TRUE(holder.IsConnected());
}

TEST_F(LinkTest, OpensAgainAfterCloseAndOnAnOpenInstance) {
    const size_t threads = ProcessThreads();
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_Port, 57600, 0), 1);
    comm.Close();
    ASSERT_EQ(comm.Open(m_Port, 57600, 1), 1);
    // Open on an open instance replaces the port instead of leaking the first one.
    ASSERT_EQ(comm.Open(m_Port, 57600, 2), 1);
    EXPECT_TRUE(ThreadsSettleAt(threads + 1));

    ASSERT_TRUE(m_Peer->Send({0x41}));
    ASSERT_TRUE(m_Recorder.WaitReceives(1));
    EXPECT_EQ(m_Recorder.Receives().front(), 2);
}

TEST_F(LinkTest, RemovedDeviceIsReportedOnceAndTheWatcherEnds) {
    const size_t threads = ProcessThreads();
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_Port, 57600, 0), 1);
    ASSERT_TRUE(ThreadsSettleAt(threads + 1));
    // Once with the watcher in its wait after a receive event, as in use.
    ASSERT_TRUE(m_Peer->Send({0x41}));
    ASSERT_TRUE(m_Recorder.WaitReceives(1));

    ASSERT_TRUE(m_Peer->HangUp());
    ASSERT_TRUE(m_Recorder.WaitLinkLost());
    // The watcher stops instead of spinning on the dead port.
    EXPECT_TRUE(NoThreadBeyond(threads));
    EXPECT_FALSE(comm.IsConnected());
    const uint8_t byte = 0x02;
    EXPECT_EQ(comm.WriteByte(&byte), 0);

    comm.Close();
    EXPECT_EQ(m_Recorder.LinkLost(), 1);
}

TEST_F(LinkTest, FullRingDropsBlocksAndReceptionGoesOn) {
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(m_Port, 57600, 0), 1);
    // Nobody drains the ring while 12000 bytes come in.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(m_Peer->Send(Bytes(2000, static_cast<uint8_t>(i))));
    }
    ASSERT_TRUE(m_Recorder.WaitMessage());
    EXPECT_EQ(m_Recorder.Messages().front(), "m_QueueRead FULL!");
    // A block is dropped only when the ring lacks room for it, and the ring never overflows.
    EXPECT_GE(comm.m_QueueRead.Count(), 8192 - SerialComm::kReadBlockSize);
    EXPECT_LE(comm.m_QueueRead.Count(), 8191);

    // Once drained, the ring takes new bytes again: a marker written after the flood arrives
    // behind whatever of the flood was still on its way, which fits an emptied ring.
    const Bytes marker = {0xA5, 0x5A, 0xC3};
    Drain(comm.m_QueueRead);
    ASSERT_TRUE(m_Peer->Send(marker));
    Bytes received;
    EXPECT_TRUE(Eventually([&] {
        const Bytes more = Drain(comm.m_QueueRead);
        received.insert(received.end(), more.begin(), more.end());
        return received.size() >= marker.size() &&
               std::equal(marker.begin(), marker.end(), received.end() - 3);
    }));
}

}  // namespace
}  // namespace orv
