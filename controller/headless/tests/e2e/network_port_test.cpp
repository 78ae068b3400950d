// The real orvanel without a window reaching the real acu-sim through Debian's ser2net on
// loopback, in both of the server's modes, and across a slow network (a delay relay in front of
// the server): the handshake and the poll as on a local line. The same through python3-serial's
// RFC 2217 server (serial/network/tests/e2e/pyserial_peer.py), a second implementation of the
// server side.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "controller/headless/tests/e2e/orvanel_runner.h"
#include "simulators/common/child_process.h"
#include "simulators/common/testing/delay_relay.h"
#include "simulators/common/testing/ser2net_server.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

struct NetworkCase {
    const char* name;
    Ser2netMode mode;
    int delayEachWayMs;  // 0: no relay
};

class HeadlessNetworkPortTest : public testing::TestWithParam<NetworkCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Folder.Made());
        ASSERT_TRUE(StartSimulator(m_Sim, ACU_SIM_PATH, m_Link));
        ASSERT_TRUE(m_Server.Start(std::filesystem::canonical(m_Link).string(), GetParam().mode));
        uint16_t port = m_Server.Port();
        if (GetParam().delayEachWayMs > 0) {
            ASSERT_TRUE(m_Relay.Start(port, GetParam().delayEachWayMs));
            port = m_Relay.Port();
        }
        m_PortName = std::string(GetParam().mode == Ser2netMode::Rfc2217 ? "rfc2217" : "socket") +
                     "://127.0.0.1:" + std::to_string(port);
    }
    void TearDown() override { m_Sim.Stop(); }

    TempFolder m_Folder{"orvanel-network"};
    std::string m_Link = m_Folder.File("acu");
    ChildProcess m_Sim;
    Ser2netServer m_Server;
    DelayRelay m_Relay;
    std::string m_PortName;
};

// `info --json` gave the simulated ACU's data.
void ExpectTheSimulatedAcusInfo(const OrvanelRun& info) {
    EXPECT_EQ(info.exitCode, 0);
    ASSERT_FALSE(info.lines.empty());
    const std::string& object = info.lines.back();
    for (const char* field :
         {"\"region\":\"WEST EUROPE\"", "\"serial_number\":\"AS2406000123\"",
          "{\"number\":1,\"name\":\"ASTRA 1\"", "{\"number\":5,\"name\":\"THOR\""}) {
        EXPECT_NE(object.find(field), std::string::npos) << field << " in " << object;
    }
}

TEST_P(HeadlessNetworkPortTest, InfoAndStatusAsOnALocalLine) {
    ExpectTheSimulatedAcusInfo(RunOrvanel({"--port", m_PortName, "info", "--json"}));
    const OrvanelRun status = RunOrvanel({"--port", m_PortName, "status", "--json"});
    EXPECT_EQ(status.exitCode, 0);
    ASSERT_FALSE(status.lines.empty());
    EXPECT_NE(status.lines.back().find("\"target\":"), std::string::npos) << status.lines.back();
}

std::string CaseName(const testing::TestParamInfo<NetworkCase>& info) {
    return info.param.name;
}

// 700 ms round trip: a satellite hop; 1.2 s: answers come after the re-send timers (1 s), so
// that re-sent requests and their late answers meet.
INSTANTIATE_TEST_SUITE_P(Lines, HeadlessNetworkPortTest,
                         testing::Values(NetworkCase{"Rfc2217", Ser2netMode::Rfc2217, 0},
                                         NetworkCase{"Raw", Ser2netMode::Raw, 0},
                                         NetworkCase{"Rfc2217Hop700ms", Ser2netMode::Rfc2217, 350},
                                         NetworkCase{"RawLate1200ms", Ser2netMode::Raw, 600}),
                         CaseName);

TEST(HeadlessPyserialServer, InfoThroughItsRfc2217Server) {
    TempFolder folder("orvanel-pyserial");
    ASSERT_TRUE(folder.Made());
    ChildProcess sim;
    ASSERT_TRUE(StartSimulator(sim, ACU_SIM_PATH, folder.File("acu")));
    ChildProcess server;
    ASSERT_TRUE(server.Start({"/usr/bin/python3", PYSERIAL_PEER, "server",
                              std::filesystem::canonical(folder.File("acu")).string()},
                             true));
    std::string listening;
    ASSERT_TRUE(server.WaitForLine("listening on ", std::chrono::seconds(10), &listening));
    ExpectTheSimulatedAcusInfo(
        RunOrvanel({"--port", "rfc2217://127.0.0.1:" + listening.substr(13), "info", "--json"}));
    std::string settings;
    EXPECT_TRUE(server.WaitForLine("settings ", std::chrono::seconds(10), &settings));
    EXPECT_EQ(settings, "settings 57600 8 N 1");
}

}  // namespace
}  // namespace orv
