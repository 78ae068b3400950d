// The network line against Debian's ser2net on loopback, in both of its modes, with a
// pseudo-terminal behind the server standing for the unit's serial line.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "serial/serial_comm.h"
#include "serial/tests/link/link_recorder.h"
#include "simulators/common/pseudo_terminal.h"
#include "simulators/common/testing/ser2net_server.h"

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;

class Ser2netLineTest : public ::testing::TestWithParam<Ser2netMode> {
  protected:
    void SetUp() override {
        std::string error;
        m_Master = OpenPtyMaster(&m_SlavePath, &error);
        ASSERT_GE(m_Master, 0) << error;
        // The unit's side keeps the slave open, so that the master never sees a hang-up.
        m_Slave = open(m_SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(m_Slave, 0);
        ASSERT_TRUE(MakeRaw(m_Slave));
    }
    void TearDown() override {
        close(m_Slave);
        close(m_Master);
    }

    std::vector<uint8_t> ReadUnit(size_t count) {
        std::vector<uint8_t> bytes;
        const auto deadline = Clock::now() + kLinkDeadline;
        while (bytes.size() < count && Clock::now() < deadline) {
            pollfd ready{m_Master, POLLIN, 0};
            if (poll(&ready, 1, 100) == 1) {
                uint8_t buffer[512];
                const ssize_t n = read(m_Master, buffer, sizeof buffer);
                if (n > 0) {
                    bytes.insert(bytes.end(), buffer, buffer + n);
                }
            }
        }
        return bytes;
    }

    int m_Master = -1;
    int m_Slave = -1;
    std::string m_SlavePath;
    Recorder m_Recorder;
};

TEST_P(Ser2netLineTest, EveryByteValueCrossesBothWays) {
    Ser2netServer server;
    ASSERT_TRUE(server.Start(m_SlavePath, GetParam()));
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(server.PortName(), 57600, 7), 1);

    // Every byte value twice, so that IAC (255) is doubled and undone in a frame's middle and at
    // its end.
    std::vector<uint8_t> twice(512);
    for (size_t i = 0; i < twice.size(); ++i) {
        twice[i] = static_cast<uint8_t>(i);
    }
    ASSERT_TRUE(comm.WriteFrame(twice.data(), twice.size()));
    EXPECT_EQ(ReadUnit(twice.size()), twice);

    ASSERT_EQ(write(m_Master, twice.data(), twice.size()), static_cast<ssize_t>(twice.size()));
    std::vector<uint8_t> received;
    ASSERT_TRUE(Eventually([&] {
        const std::vector<uint8_t> more = Drain(comm.m_QueueRead);
        received.insert(received.end(), more.begin(), more.end());
        return received.size() >= twice.size();
    }));
    EXPECT_EQ(received, twice);
    EXPECT_EQ(m_Recorder.LinkLost(), 0);
}

TEST(Ser2netRfc2217, TheLineIsSetTo57600EightNoneOneThroughTheServer) {
    std::string slavePath;
    std::string error;
    const int master = OpenPtyMaster(&slavePath, &error);
    ASSERT_GE(master, 0) << error;
    Ser2netServer server;
    // The server starts its line at 9600 7E2; only the client's settings make it 57600 8N1.
    ASSERT_TRUE(server.Start(slavePath, Ser2netMode::Rfc2217, true, "9600e72"));
    SerialComm comm;
    ASSERT_EQ(comm.Open(server.PortName(), 57600, 1), 1);
    termios settings{};
    // On Linux the master reports the terminal settings of its slave.
    ASSERT_EQ(tcgetattr(master, &settings), 0);
    EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B57600));
    EXPECT_EQ(settings.c_cflag & (CSIZE | PARENB | CSTOPB), static_cast<tcflag_t>(CS8));
    close(master);
}

TEST_P(Ser2netLineTest, TheServerGoingAwayIsALostLink) {
    Ser2netServer server;
    ASSERT_TRUE(server.Start(m_SlavePath, GetParam()));
    SerialComm comm(m_Recorder.Callbacks());
    ASSERT_EQ(comm.Open(server.PortName(), 57600, 7), 1);
    server.Stop();
    EXPECT_TRUE(m_Recorder.WaitLinkLost());
    EXPECT_FALSE(comm.IsConnected());
}

TEST_P(Ser2netLineTest, ASecondClientIsRefusedInTheServersWords) {
    Ser2netServer server;
    ASSERT_TRUE(server.Start(m_SlavePath, GetParam(), /*kickOldUser=*/false));
    SerialComm first;
    ASSERT_EQ(first.Open(server.PortName(), 57600, 1), 1);
    SerialPort second;
    const PortOpenResult refused = second.Open(server.PortName(), 57600);
    EXPECT_EQ(refused.cause, PortOpenCause::ServerRefused);
    EXPECT_EQ(PortOpenText(refused), "127.0.0.1:" + std::to_string(server.Port()) +
                                         " refused the line: Port already in use.");
    EXPECT_TRUE(first.IsConnected());
}

std::string ModeName(const ::testing::TestParamInfo<Ser2netMode>& mode) {
    return mode.param == Ser2netMode::Rfc2217 ? "Rfc2217" : "Raw";
}

INSTANTIATE_TEST_SUITE_P(BothModes, Ser2netLineTest,
                         ::testing::Values(Ser2netMode::Rfc2217, Ser2netMode::Raw), ModeName);

}  // namespace
}  // namespace orv
