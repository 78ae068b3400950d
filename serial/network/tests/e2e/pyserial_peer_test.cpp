// The RFC 2217 exchange against an implementation that is not ours: Debian's python3-serial
// (pyserial_peer.py). Its client reaches acu-sim through Debian's ser2net and gets the answers a
// recorded session holds, as the network line does through the same server; and the network
// line reaches acu-sim through pyserial's own RFC 2217 server, which sets the line up as the
// line asks.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "serial/serial_comm.h"
#include "serial/tests/link/link_recorder.h"
#include "simulators/common/child_process.h"
#include "simulators/common/testing/ser2net_server.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

using std::chrono::seconds;
using Bytes = std::vector<uint8_t>;

constexpr const char* kPython = "/usr/bin/python3";

Bytes FromHex(const std::string& text) {
    Bytes bytes;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// A request and its answer as the recorded session holds them.
struct Exchange {
    std::string request;  // hex
    std::string answer;   // hex
};

// The first exchange of request `name` in the recorded traffic log: its "> HEX  NAME" line and
// the "< HEX  NAME" line that answers it.
Exchange Recorded(const std::string& name) {
    std::ifstream log(RECORDED_SESSION);
    std::string line;
    Exchange exchange;
    const std::string ending = "  " + name;
    while (std::getline(log, line)) {
        const size_t mark = line.find(' ');
        const size_t end = line.rfind(ending);
        if (mark == std::string::npos || end == std::string::npos ||
            end + ending.size() != line.size() || mark + 3 > end) {
            continue;
        }
        const std::string hex = line.substr(mark + 3, end - mark - 3);
        if (line.compare(mark + 1, 2, "> ") == 0 && exchange.request.empty()) {
            exchange.request = hex;
        } else if (line.compare(mark + 1, 2, "< ") == 0 && !exchange.request.empty()) {
            exchange.answer = hex;
            break;
        }
    }
    return exchange;
}

// The unit's answer to `request` on the network line `comm`: the bytes that arrive until one
// whole frame (STX LEN ... ETX, LEN + 4 bytes) is in.
Bytes AnswerOn(SerialComm& comm, const Bytes& request) {
    if (!comm.WriteFrame(request.data(), request.size())) {
        return {};
    }
    Bytes answer;
    Eventually([&] {
        const Bytes more = Drain(comm.m_QueueRead);
        answer.insert(answer.end(), more.begin(), more.end());
        return answer.size() >= 2 && answer.size() >= answer[1] + 4u;
    });
    return answer;
}

class PyserialPeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Folder.Made());
        ASSERT_TRUE(StartSimulator(m_Sim, ACU_SIM_PATH, m_Link));
        m_Device = std::filesystem::canonical(m_Link).string();
    }
    void TearDown() override { m_Sim.Stop(); }

    TempFolder m_Folder{"pyserial-peer"};
    std::string m_Link = m_Folder.File("acu");
    std::string m_Device;
    ChildProcess m_Sim;
};

const char* const kRequests[] = {"ANTENNA_INFO", "REGION_INFO"};

TEST_F(PyserialPeerTest, ItsClientAndOursGetTheRecordedAnswersThroughSer2net) {
    Ser2netServer server;
    ASSERT_TRUE(server.Start(m_Device, Ser2netMode::Rfc2217));
    std::vector<std::string> argv = {kPython, PYSERIAL_PEER, "client", server.PortName()};
    for (const char* name : kRequests) {
        const Exchange recorded = Recorded(name);
        ASSERT_FALSE(recorded.answer.empty()) << name << " in " << RECORDED_SESSION;
        argv.push_back(recorded.request);
    }
    ChildProcess client;
    ASSERT_TRUE(client.Start(argv, /*withStandardError=*/true));
    for (const char* name : kRequests) {
        std::string line;
        ASSERT_TRUE(client.WaitForLine("answer ", seconds(10), &line)) << name;
        EXPECT_EQ(line, "answer " + Recorded(name).answer) << name;
    }
    EXPECT_EQ(client.WaitExit(seconds(10)), 0);

    SerialComm comm;
    ASSERT_EQ(comm.Open(server.PortName(), 57600, 1), 1) << PortOpenText(comm.OpenResult());
    for (const char* name : kRequests) {
        const Exchange recorded = Recorded(name);
        EXPECT_EQ(ToHex(AnswerOn(comm, FromHex(recorded.request))), recorded.answer) << name;
    }
}

TEST_F(PyserialPeerTest, OurClientWorksThroughItsServerWhichSetsTheLineAsAsked) {
    ChildProcess server;
    ASSERT_TRUE(server.Start({kPython, PYSERIAL_PEER, "server", m_Device}, true));
    std::string listening;
    ASSERT_TRUE(server.WaitForLine("listening on ", seconds(10), &listening));
    const std::string name = "rfc2217://127.0.0.1:" + listening.substr(13);
    {
        SerialComm comm;
        ASSERT_EQ(comm.Open(name, 57600, 1), 1) << PortOpenText(comm.OpenResult());
        for (const char* request : kRequests) {
            const Exchange recorded = Recorded(request);
            EXPECT_EQ(ToHex(AnswerOn(comm, FromHex(recorded.request))), recorded.answer) << request;
        }
    }
    // The server started its line at 9600 7N2.
    std::string settings;
    ASSERT_TRUE(server.WaitForLine("settings ", seconds(10), &settings));
    EXPECT_EQ(settings, "settings 57600 8 N 1");
    EXPECT_EQ(server.WaitExit(seconds(10)), 0);
}

}  // namespace
}  // namespace orv
