// The start-up handshake over a line that loses or holds back the unit's answers: the main window
// with the manual clock, the in-process ACU answering every request that reaches it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// The satellites of the simulated unit's current region, WEST EUROPE, by working index
// (simulators/acu/README.md).
const std::vector<std::string> kUnitSatellites = {"ASTRA 1", "HOTBIRD", "ASTRA 2", "ASTRA 3",
                                                  "THOR"};

constexpr const char* kIncompleteText =
    " The unit did not send all its data !!! \r\n Disconnect and Connect to get it again. ";

// What the line does to the answers of the requests it matches: the answers to the first `lost`
// sends of each matching request do not arrive, every other answer arrives `lateMs` after its
// request.
struct LineFault {
    uint8_t code = 0;  // 0: every request
    int index = -1;    // SATELLITE_INFO: only the request for this index; -1 any
    int lost = 0;
    int lateMs = 0;
};

// One request as the unit sees it: the code, and for SATELLITE_INFO the index asked.
using Request = std::pair<uint8_t, int>;

Request KeyOf(const std::vector<uint8_t>& payload) {
    const uint8_t code = payload.empty() ? 0 : payload[0];
    return {code, code == SATELLITE_INFO && payload.size() > 1 ? payload[1] : -1};
}

// How often each handshake request went out: CONNECT, ANTENNA_INFO, REGION_INFO, then
// SATELLITE_INFO for the indexes 0 to 4.
using Sends = std::array<int, 8>;

// When each request went out, in virtual milliseconds.
using SendTimes = std::map<Request, std::vector<int64_t>>;

Sends SendsOf(const SendTimes& sent) {
    const auto count = [&](Request r) {
        const auto found = sent.find(r);
        return found != sent.end() ? static_cast<int>(found->second.size()) : 0;
    };
    Sends sends{count({CONNECT, -1}), count({ANTENNA_INFO, -1}), count({REGION_INFO, -1})};
    for (int i = 0; i < 5; ++i) {
        sends[3 + static_cast<size_t>(i)] = count({SATELLITE_INFO, i});
    }
    return sends;
}

struct HandshakeCase {
    const char* name;
    LineFault fault;
    Sends sends;
    bool complete;    // every answer came in the end; otherwise cut short with the box
    int listed;       // entries of the satellite list: the region's satellites once it came
    size_t received;  // satellites received, shown by name in the list
    int waitMs;       // each wait of the request whose answers are lost (0: none is lost)
};

const std::vector<HandshakeCase> kCases = {
    {"antenna info lost once", {ANTENNA_INFO, -1, 1}, {1, 2, 1, 1, 1, 1, 1, 1}, true, 5, 5, 1000},
    {"antenna info lost twice", {ANTENNA_INFO, -1, 2}, {1, 3, 1, 1, 1, 1, 1, 1}, true, 5, 5, 1000},
    {"antenna info lost three times",
     {ANTENNA_INFO, -1, 3},
     {1, 3, 0, 0, 0, 0, 0, 0},
     false,
     0,
     0,
     1000},
    {"region info lost once", {REGION_INFO, -1, 1}, {1, 1, 2, 1, 1, 1, 1, 1}, true, 5, 5, 1000},
    {"region info lost twice", {REGION_INFO, -1, 2}, {1, 1, 3, 1, 1, 1, 1, 1}, true, 5, 5, 1000},
    {"region info lost three times",
     {REGION_INFO, -1, 3},
     {1, 1, 3, 0, 0, 0, 0, 0},
     false,
     0,
     0,
     1000},
    {"satellite 0 lost once", {SATELLITE_INFO, 0, 1}, {1, 1, 1, 2, 1, 1, 1, 1}, true, 5, 5, 1000},
    {"satellite 0 lost twice", {SATELLITE_INFO, 0, 2}, {1, 1, 1, 3, 1, 1, 1, 1}, true, 5, 5, 1000},
    {"satellite 0 lost three times",
     {SATELLITE_INFO, 0, 3},
     {1, 1, 1, 3, 0, 0, 0, 0},
     false,
     5,
     0,
     1000},
    {"satellite 3 lost once", {SATELLITE_INFO, 3, 1}, {1, 1, 1, 1, 1, 1, 2, 1}, true, 5, 5, 2000},
    {"satellite 3 lost three times",
     {SATELLITE_INFO, 3, 3},
     {1, 1, 1, 1, 1, 1, 3, 0},
     false,
     5,
     3,
     2000},
    // Each answer 1.2 s after its request: after the 1 s waits of CONNECT, ANTENNA_INFO,
    // REGION_INFO and the first SATELLITE_INFO, within the 2 s waits of the next satellites.
    // The answer to each re-send comes too, while the next request is awaited.
    {"every answer 1.2 s late", {0, -1, 0, 1200}, {2, 2, 2, 2, 1, 1, 1, 1}, true, 5, 5, 0},
};

class HandshakeLostAnswersTest : public MainWindowTest {
  protected:
    // Runs `ms` of virtual time a millisecond at a time: each request written is answered by
    // the ACU through the line's fault, each answer arrives when it is due, and boxes open as
    // the event loop opens them (a box is raised by an answer or by a timer that also sends).
    void Run(const LineFault& fault, int64_t ms) {
        for (const int64_t end = Now() + ms; Now() < end;) {
            bool active = TakeRequests(fault);
            while (!m_Due.empty() && m_Due.begin()->first.first <= Now()) {
                const std::vector<uint8_t> answer = m_Due.begin()->second;
                m_Due.erase(m_Due.begin());
                Receive(answer);
                TakeRequests(fault);
                active = true;
            }
            if (active) {
                window_test::ProcessEvents();
            }
            clock.Advance(1);
        }
    }

    // Takes the requests written since the last call; false when there are none.
    bool TakeRequests(const LineFault& fault) {
        if (port->written.size() == m_WrittenSeen) {
            return false;
        }
        m_WrittenSeen = port->written.size();
        const auto requests = Requests();
        for (; m_Taken < requests.size(); ++m_Taken) {
            const std::vector<uint8_t>& request = requests[m_Taken];
            const Request key = KeyOf(request);
            m_SentAt[key].push_back(Now());
            const auto sends = static_cast<int>(m_SentAt[key].size());
            const bool matches = (fault.code == 0 || fault.code == key.first) &&
                                 (fault.index < 0 || fault.index == key.second);
            if (matches && sends <= fault.lost) {
                continue;
            }
            const PayloadView view{request.data(), static_cast<uint8_t>(request.size())};
            if (auto answer = acu.Handle(view, Now())) {
                const int64_t due = Now() + (matches ? fault.lateMs : 0);
                m_Due.emplace(std::pair{due, m_Taken}, std::move(*answer));
            }
        }
        return true;
    }

    SendTimes m_SentAt;
    size_t m_Taken = 0;
    size_t m_WrittenSeen = 0;
    // Answers on their way, by the time they arrive (and the order they were sent in).
    std::map<std::pair<int64_t, size_t>, std::vector<uint8_t>> m_Due;
};

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

TEST_F(HandshakeLostAnswersTest, LostOrLateAnswersAreAskedForAgainAtMostTwice) {
    for (const HandshakeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        window.reset();
        Start();
        m_SentAt.clear();
        m_Taken = 0;
        m_WrittenSeen = 0;
        m_Due.clear();
        prompts.ClearRecords();
        acu = acusim::AcuDevice{0};
        // While the box is open the poll already runs: it does not wait for the operator.
        bool pollingWhileBoxOpen = false;
        prompts.SetWhileOpen([&](const ShownMessage&) {
            pollingWhileBoxOpen = window->IsTimerRunning(STATUS) && !m_SentAt[{STATUS, -1}].empty();
        });
        AutoConnect();
        Run(c.fault, 15000);
        prompts.SetWhileOpen(nullptr);

        EXPECT_EQ(SendsOf(m_SentAt), c.sends);
        // The request is sent again as each wait ends, its timer going on at its period; when
        // the last wait ends without an answer, the poll starts then.
        const std::vector<int64_t>& again = m_SentAt[{c.fault.code, c.fault.index}];
        for (size_t i = 1; c.waitMs > 0 && i < again.size(); ++i) {
            EXPECT_EQ(again[i] - again[i - 1], c.waitMs) << i;
        }
        const std::vector<int64_t>& polls = m_SentAt[{STATUS, -1}];
        ASSERT_FALSE(polls.empty());
        if (!c.complete) {
            EXPECT_EQ(polls.front(), again.back() + c.waitMs);
        }
        EXPECT_FALSE(window->Data().busy);
        EXPECT_TRUE(window->IsTimerRunning(STATUS));
        EXPECT_GT(polls.size(), 5u) << "polled every second";
        for (uint8_t code : {ANTENNA_INFO, REGION_INFO, SATELLITE_INFO}) {
            EXPECT_FALSE(window->IsTimerRunning(code)) << int{code};
        }
        if (c.complete) {
            EXPECT_TRUE(Shown().empty());
        } else {
            EXPECT_EQ(
                Shown(),
                (std::vector<ShownMessage>{{kIncompleteText, Buttons::Ok, Icon::Exclamation}}));
            EXPECT_TRUE(pollingWhileBoxOpen);
        }
        // The displays show what was received.
        EXPECT_EQ(window->GetCount(kSatelliteCombo), c.listed);
        for (size_t i = 0; i < c.received; ++i) {
            EXPECT_EQ(Trimmed(window->GetItemText(kSatelliteCombo, static_cast<int>(i))),
                      kUnitSatellites[i])
                << i;
        }
    }
}

// Outside the start-up handshake the wait stays bounded: "Get Antenna Information" whose answer
// is lost ends there, without a re-send and without a box; the poll goes on.
TEST_F(HandshakeLostAnswersTest, GetAntennaInformationWaitsOnceForItsAnswer) {
    ConnectWithHandshake();
    ASSERT_TRUE(window->IsTimerRunning(STATUS));
    ForgetWritten();
    ASSERT_TRUE(window_test::Click(*window, kGetAntennaInfoButton));
    EXPECT_TRUE(window->Data().busy);
    clock.Advance(3500);
    int antennaInfoSends = 0;
    for (uint8_t code : SentCodes()) {
        antennaInfoSends += code == ANTENNA_INFO ? 1 : 0;
    }
    EXPECT_EQ(antennaInfoSends, 1);
    EXPECT_FALSE(window->Data().busy);
    EXPECT_FALSE(window->IsTimerRunning(ANTENNA_INFO));
    EXPECT_TRUE(window->IsTimerRunning(STATUS));
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace orv::test
