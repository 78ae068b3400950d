// The network line against a loopback server of the test's own (the system's socket calls,
// none of the line's): the open's failures, the data both ways with the watcher's notices, the
// end of the connection, output that a server stops taking and a set-up stopped by the open's
// cancel. The same source runs in the native build and, on Winsock, under Wine. The RFC 2217
// exchange is tested against ser2net (e2e/ser2net_line_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "serial/network/network_line.h"
#include "serial/network/testing/loopback_server.h"
#include "serial/network/tests/cancelled_open.h"
#include "serial/serial_comm.h"
#include "serial/tests/link/link_recorder.h"

namespace orv {
namespace {

std::vector<uint8_t> EveryByteValue() {
    std::vector<uint8_t> bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    return bytes;
}

std::string RawName(uint16_t port) {
    return "socket://127.0.0.1:" + std::to_string(port);
}

enum class Server {
    Gone,           // nothing listens on the port
    Silent,         // takes the connection and never says a word
    RefusesInWords  // writes ser2net's words to a second client and closes
};

struct OpenFailure {
    const char* name;
    NetworkPortKind kind;
    Server server;
    PortOpenCause cause;
    const char* text;  // ADDRESS stands for 127.0.0.1:PORT
};

class NetworkLineOpenFailure : public ::testing::TestWithParam<OpenFailure> {};

TEST_P(NetworkLineOpenFailure, SaysWhy) {
    const OpenFailure& row = GetParam();
    uint16_t port = 0;
    PortOpenResult result;
    std::unique_ptr<NetworkLine> line;
    if (row.server == Server::Gone) {
        port = LoopbackServer().Port();  // listened, and closed again
        ASSERT_NE(port, 0);
        line = NetworkLine::Open({row.kind, "127.0.0.1", port}, 57600, 3000, result);
    } else {
        LoopbackServer server;
        port = server.Port();
        ASSERT_NE(port, 0);
        std::thread serve;
        if (row.server == Server::RefusesInWords) {
            serve = std::thread([&server] {
                if (server.Accept()) {
                    server.Send({'P', 'o', 'r', 't', ' ', 'a', 'l', 'r', 'e',  'a', 'd',
                                 'y', ' ', 'i', 'n', ' ', 'u', 's', 'e', '\r', '\n'});
                    server.Close();
                }
            });
        }
        line = NetworkLine::Open({row.kind, "127.0.0.1", port}, 57600, 300, result);
        if (serve.joinable()) {
            serve.join();
        }
    }
    EXPECT_EQ(line, nullptr);
    EXPECT_EQ(result.cause, row.cause);
    std::string text = row.text;
    text.replace(text.find("ADDRESS"), 7, "127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(PortOpenText(result), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkLineOpenFailure,
    ::testing::Values(OpenFailure{"NothingListens", NetworkPortKind::RawSocket, Server::Gone,
                                  PortOpenCause::NetworkRefused, "Connection refused by ADDRESS."},
                      OpenFailure{"SilentTelnetServer", NetworkPortKind::Rfc2217, Server::Silent,
                                  PortOpenCause::TimedOut, "No answer from ADDRESS in 5 s."},
                      OpenFailure{"RefusalOfATelnetServer", NetworkPortKind::Rfc2217,
                                  Server::RefusesInWords, PortOpenCause::ServerRefused,
                                  "ADDRESS refused the line: Port already in use."},
                      OpenFailure{"RefusalOfARawServer", NetworkPortKind::RawSocket,
                                  Server::RefusesInWords, PortOpenCause::ServerRefused,
                                  "ADDRESS refused the line: Port already in use."}),
    [](const ::testing::TestParamInfo<OpenFailure>& row) { return row.param.name; });

TEST(NetworkLineOpen, AnUnknownHostIsNamed) {
    PortOpenResult result;
    EXPECT_FALSE(NetworkLine::Open({NetworkPortKind::RawSocket, "no-such-host.invalid", 7000},
                                   57600, 3000, result));
    EXPECT_EQ(result.cause, PortOpenCause::NoSuchHost);
    EXPECT_EQ(PortOpenText(result), "No such host: no-such-host.invalid.");
}

class RawLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_Server.Port(), 0);
        ASSERT_EQ(m_Comm.Open(RawName(m_Server.Port()), 57600, 9), 1)
            << PortOpenText(m_Comm.OpenResult());
        ASSERT_TRUE(m_Server.Accept());
    }

    // What the ring holds once `count` bytes came (fewer when they did not in time).
    std::vector<uint8_t> ReceiveInRing(size_t count) {
        std::vector<uint8_t> received;
        Eventually([&] {
            const std::vector<uint8_t> more = Drain(m_Comm.m_QueueRead);
            received.insert(received.end(), more.begin(), more.end());
            return received.size() >= count;
        });
        return received;
    }

    LoopbackServer m_Server;
    Recorder m_Recorder;
    SerialComm m_Comm{m_Recorder.Callbacks()};
};

TEST_F(RawLinkTest, EveryByteValueCrossesBothWaysAndEachArrivalIsNoticed) {
    const std::vector<uint8_t> bytes = EveryByteValue();
    ASSERT_TRUE(m_Comm.WriteFrame(bytes.data(), bytes.size()));
    EXPECT_EQ(m_Server.Receive(bytes.size()), bytes);

    // Twice, the second time after the first was taken: each arrival wakes the watcher.
    for (size_t round = 1; round <= 2; ++round) {
        ASSERT_TRUE(m_Server.Send(bytes));
        EXPECT_EQ(ReceiveInRing(bytes.size()), bytes) << "round " << round;
        ASSERT_TRUE(m_Recorder.WaitReceives(round));
    }
    for (const uint16_t tag : m_Recorder.Receives()) {
        EXPECT_EQ(tag, 9);
    }
    EXPECT_EQ(m_Recorder.LinkLost(), 0);
}

TEST_F(RawLinkTest, BytesBeforeTheServersCloseArriveAndThenTheLinkIsLostOnce) {
    ASSERT_TRUE(m_Server.Send({'b', 'y', 'e'}));
    m_Server.Close();
    ASSERT_TRUE(m_Recorder.WaitLinkLost());
    EXPECT_EQ(Drain(m_Comm.m_QueueRead), (std::vector<uint8_t>{'b', 'y', 'e'}));
    EXPECT_FALSE(m_Comm.IsConnected());
    EXPECT_EQ(m_Recorder.LinkLost(), 1);
}

TEST_F(RawLinkTest, AResetConnectionIsALostLink) {
    m_Server.Reset();
    ASSERT_TRUE(m_Recorder.WaitLinkLost());
    EXPECT_FALSE(m_Comm.IsConnected());
}

TEST_F(RawLinkTest, CloseEndsTheWaitingWatcherAndTheConnection) {
    m_Comm.Close();
    EXPECT_FALSE(m_Comm.IsConnected());
    // The server sees the connection end: nothing more comes, and before the wait's end.
    EXPECT_TRUE(m_Server.Receive(1).empty());
    EXPECT_EQ(m_Recorder.LinkLost(), 0);
}

// An RFC 2217 server played from the RFC's codes: IAC 255, SB 250, SE 240, DO 253, NOP 241,
// COM-PORT-OPTION 44, the answers to SET-BAUDRATE, SET-DATASIZE, SET-PARITY and SET-STOPSIZE
// 101 to 104 (57600 as four bytes in network order, 8 data bits, parity NONE 1, one stop bit 1).
const std::vector<uint8_t> kComPortAgreedAt57600N81 = {
    255, 253, 44,                                         // DO COM-PORT-OPTION
    255, 250, 44, 101, 0x00, 0x00, 0xE1, 0x00, 255, 240,  // baud 57600
    255, 250, 44, 102, 8,    255,  240,                   // data size 8
    255, 250, 44, 103, 1,    255,  240,                   // parity none
    255, 250, 44, 104, 1,    255,  240,                   // one stop bit
};

TEST(NetworkLineTelnet, LineDataCrossesEscapedAndACloseAfterCommandsAloneIsALostLink) {
    LoopbackServer server;
    ASSERT_NE(server.Port(), 0);
    std::thread serve([&server] {
        // The client's option requests first, then the server agrees and answers the settings.
        if (server.Accept() && !server.Receive(3).empty()) {
            server.Send(kComPortAgreedAt57600N81);
        }
    });
    Recorder recorder;
    SerialComm comm(recorder.Callbacks());
    const int opened = comm.Open("rfc2217://127.0.0.1:" + std::to_string(server.Port()), 57600, 3);
    serve.join();
    ASSERT_EQ(opened, 1) << PortOpenText(comm.OpenResult());

    // After the client's set-up (its settings end with IAC SE), the data byte IAC doubled.
    const uint8_t iac = 0xFF;
    ASSERT_TRUE(comm.WriteFrame(&iac, 1));
    std::vector<uint8_t> wire;
    while (wire.size() < 3 || wire[wire.size() - 3] != 240 || wire[wire.size() - 2] != 255 ||
           wire.back() != 255) {
        const std::vector<uint8_t> more = server.Receive(1);
        ASSERT_FALSE(more.empty()) << "no doubled IAC after the set-up";
        wire.insert(wire.end(), more.begin(), more.end());
    }
    ASSERT_TRUE(server.Send({'a', 255, 255, 'b'}));
    ASSERT_TRUE(recorder.WaitReceives(1));
    ASSERT_TRUE(Eventually([&] { return comm.m_QueueRead.Count() >= 3; }));
    EXPECT_EQ(Drain(comm.m_QueueRead), (std::vector<uint8_t>{'a', 255, 'b'}));

    // A Telnet command carries no line data: the connection's end must still be seen.
    ASSERT_TRUE(server.Send({255, 241}));
    server.Close();
    EXPECT_TRUE(recorder.WaitLinkLost());
    EXPECT_FALSE(comm.IsConnected());
}

TEST(NetworkLineRaw, OutputThatTheServerStopsTakingIsRefusedWithoutWaitingAndThenTakenAgain) {
    LoopbackServer server;
    ASSERT_NE(server.Port(), 0);
    PortOpenResult result;
    const std::unique_ptr<NetworkLine> line = NetworkLine::Open(
        {NetworkPortKind::RawSocket, "127.0.0.1", server.Port()}, 57600, 3000, result);
    ASSERT_NE(line, nullptr) << PortOpenText(result);
    ASSERT_TRUE(server.Accept());

    // The server reads nothing: the system's buffers fill, then a write takes less than asked
    // (what is left of the room) and, the window closed, nothing.
    const std::vector<uint8_t> block(64 * 1024, 0x55);
    size_t sent = 0;
    int written = 0;
    for (int i = 0; i < 2000; ++i) {
        written = line->WriteBlock(block.data(), static_cast<int>(block.size()), 0);
        ASSERT_GE(written, 0);
        sent += static_cast<size_t>(written);
        if (written == 0) {
            break;
        }
    }
    ASSERT_EQ(written, 0) << "the line took " << sent << " bytes that nobody read";

    // Read again, the server makes room, and the line takes a frame whole.
    EXPECT_EQ(server.Receive(sent, 20000).size(), sent);
    const uint8_t frame[] = {0x02, 0x10, 0x03};
    EXPECT_EQ(line->WriteBlock(frame, sizeof frame, 1000), static_cast<int>(sizeof frame));
    EXPECT_EQ(server.Receive(sizeof frame), std::vector<uint8_t>(frame, frame + sizeof frame));
}

// Where the server leaves the set-up waiting when the open is cancelled.
enum class SetUpHalt {
    BeforeItSpeaks,    // it took the connection and says nothing
    AtTheLineSettings  // it agreed to the com port option and never answers the settings
};

struct CancelledSetUp {
    const char* name;
    SetUpHalt halt;
};

// Reads what the client sends until it holds `wanted`; false when it did not in time.
bool ReceiveUntil(LoopbackServer& server, const std::vector<uint8_t>& wanted) {
    std::vector<uint8_t> wire;
    while (std::search(wire.begin(), wire.end(), wanted.begin(), wanted.end()) == wire.end()) {
        const std::vector<uint8_t> more = server.Receive(1);
        if (more.empty()) {
            return false;
        }
        wire.insert(wire.end(), more.begin(), more.end());
    }
    return true;
}

class NetworkLineCancel : public ::testing::TestWithParam<CancelledSetUp> {};

TEST_P(NetworkLineCancel, EndsTheSetUpAtOnceWithTheConnectionClosed) {
    LoopbackServer server;
    ASSERT_NE(server.Port(), 0);
    const PortOpenResult result =
        OpenCancelledAfter({NetworkPortKind::Rfc2217, "127.0.0.1", server.Port()}, [&] {
            if (!server.Accept()) {
                return false;
            }
            // IAC DO COM-PORT-OPTION once the client asked for it (IAC WILL COM-PORT-OPTION);
            // its settings begin with IAC SB COM-PORT-OPTION.
            return GetParam().halt == SetUpHalt::BeforeItSpeaks ||
                   (ReceiveUntil(server, {255, 251, 44}) && server.Send({255, 253, 44}) &&
                    ReceiveUntil(server, {255, 250, 44}));
        });
    EXPECT_EQ(result.cause, PortOpenCause::Cancelled) << PortOpenText(result);
    EXPECT_TRUE(server.Ended()) << "the connection was left open";
}

INSTANTIATE_TEST_SUITE_P(
    Halts, NetworkLineCancel,
    ::testing::Values(CancelledSetUp{"BeforeTheServerSpeaks", SetUpHalt::BeforeItSpeaks},
                      CancelledSetUp{"AtTheLineSettings", SetUpHalt::AtTheLineSettings}),
    [](const ::testing::TestParamInfo<CancelledSetUp>& row) { return row.param.name; });

}  // namespace
}  // namespace orv
