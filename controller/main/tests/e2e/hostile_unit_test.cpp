// orvanel's main window in real time, with the real serial link, real Qt timers and real message
// boxes (answered by a simulated operator after 200 ms), against a hostile unit on a
// pseudo-terminal. Every scenario checks that the window is alive and connected or reconnects,
// that the STATUS poll goes on, that at most one message box was ever open, that a 50 ms timer
// kept firing on time throughout, and that no single write or Close held the UI thread for longer
// than its bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controller/main/orvanel_dlg.h"
#include "controller/main/tests/e2e/hostile_peer.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/application.h"
#include "platform/testing/live_observers.h"
#include "platform/testing/window_driver.h"
#include "serial/port_list.h"
#include "serial/serial_comm.h"
#include "serial/serial_link.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// Longest delay of the 50 ms heartbeat that still counts as responsive. Between two turns of the
// event loop the UI thread drains the receive ring once (the watcher's notifications are handed
// over one at a time) and may wait for a refused write; the rest is margin for a loaded machine.
// Under the sanitizers the code runs several times slower: draining a full ring of short frames,
// each answered with a write, then takes up to a second by itself.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kMostLateMs = 4000;
constexpr int kSchedulingMarginMs = 1700;
#else
constexpr int kMostLateMs = 1000;
constexpr int kSchedulingMarginMs = 700;
#endif
// Longest single call of the write path on the UI thread: the write bound,
// plus the time a loaded machine may take to run the threads again.
constexpr int kMostWriteMs = SerialComm::kWriteBoundMs + kSchedulingMarginMs;
// Longest Close (the lost-link path and the operator's disconnect): it ends the watcher at once,
// whatever the unit sends meanwhile, so it waits for the watcher's current block only.
constexpr int kMostCloseMs = kSchedulingMarginMs;

// The longest single calls of the port's operations on the UI thread, by its own clock.
struct PortCallTimes {
    int64_t mostWriteMs = 0;
    int64_t mostCloseMs = 0;
};

// The program's link (MakeSerialCommLink), its calls timed.
class TimedLink : public SerialLink {
  public:
    TimedLink(std::unique_ptr<SerialLink> inner, PortCallTimes& times)
        : m_Inner(std::move(inner)), m_Times(times) {}

    PortOpenResult Open(const std::string& name, uint32_t baud, uint16_t tag) override {
        return m_Inner->Open(name, baud, tag);
    }
    void Close() override {
        Timed(m_Times.mostCloseMs, [&] { m_Inner->Close(); });
    }
    bool WriteFrame(const uint8_t* frame, size_t size) override {
        bool written = false;
        Timed(m_Times.mostWriteMs, [&] { written = m_Inner->WriteFrame(frame, size); });
        return written;
    }
    bool IsConnected() const override { return m_Inner->IsConnected(); }
    ReceiveQueue& Queue() override { return m_Inner->Queue(); }

  private:
    template <typename Call>
    static void Timed(int64_t& most, Call call) {
        const auto start = std::chrono::steady_clock::now();
        call();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        most = std::max<int64_t>(most, took.count());
    }

    std::unique_ptr<SerialLink> m_Inner;
    PortCallTimes& m_Times;
};

// The program's prompts (real Qt message boxes), owned by the main window once it exists, as
// COrvanelApp makes them.
class WindowPrompts : public Prompts {
  public:
    void SetOwner(Dialog& owner) { m_Inner = MakePrompts(owner); }
    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override {
        return m_Inner ? m_Inner->MessageBox(text, buttons, icon) : Answer::Cancel;
    }
    std::optional<std::string> OpenFile(const std::string& filter,
                                        const std::string& folder = {}) override {
        return m_Inner ? m_Inner->OpenFile(filter, folder) : std::nullopt;
    }

  private:
    std::unique_ptr<Prompts> m_Inner;
};

class HostileUnitE2e : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        m_Link =
            "/tmp/orvanel-hostile-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        m_Peer = std::make_unique<HostilePeer>(m_Link);
        ASSERT_TRUE(m_Peer->Ready());
        setenv("TVRO_SERIAL_PORTS", m_Link.c_str(), 1);
        OrvanelServices services{
            .prompts = &m_Prompts,
            .timers = nullptr,
            .ports = {.listPorts = ListSerialPorts, .makeLink = [this](SerialCallbacks callbacks) {
                          return std::make_unique<TimedLink>(
                              MakeSerialCommLink(std::move(callbacks)), m_PortTimes);
                      }}};
        m_Window = std::make_unique<COrvanelDlg>(services);
        m_Prompts.SetOwner(*m_Window);
        ASSERT_TRUE(WaitForHandshake());
        m_Heartbeat.Restart();
    }

    void TearDown() override {
        m_Window.reset();
        m_Peer.reset();
        unsetenv("TVRO_SERIAL_PORTS");
        unlink(m_Link.c_str());
    }

    bool WaitForHandshake(int timeoutMs = 10000) {
        COrvanelDlg& w = *m_Window;
        return window_test::WaitUntil(
            [&] {
                return w.Data().connected && !w.Data().busy && w.IsTimerRunning(STATUS) &&
                       !w.GetText(kTargetName).empty() && m_Peer->Requests(STATUS) > 0;
            },
            timeoutMs);
    }

    // Lets the window run for `ms` milliseconds.
    void Run(int ms) {
        window_test::WaitUntil([] { return false; }, ms);
    }

    // The window is alive and healthy: connected, polling (the unit sees new STATUS requests and
    // the window takes their answers), no box open now, never two at once, the heartbeat on time.
    void ExpectHealthy() {
        COrvanelDlg& w = *m_Window;
        EXPECT_TRUE(w.Data().connected);
        const int polls = m_Peer->Requests(STATUS);
        EXPECT_TRUE(
            window_test::WaitUntil([&] { return m_Peer->Requests(STATUS) >= polls + 2; }, 5000))
            << "the STATUS poll stopped";
        EXPECT_TRUE(w.IsTimerRunning(STATUS));
        EXPECT_TRUE(window_test::WaitUntil([&] { return m_Operator.OpenNow() == 0; }, 5000));
        ExpectOneBoxAtATimeAndResponsive();
    }
    void ExpectOneBoxAtATimeAndResponsive() {
        EXPECT_LE(m_Operator.MostOpenAtOnce(), 1);
        EXPECT_LT(m_Heartbeat.MostLateMs(), kMostLateMs);
        EXPECT_GT(m_Heartbeat.Beats(), 0);
        EXPECT_LE(m_PortTimes.mostWriteMs, kMostWriteMs);
        EXPECT_LE(m_PortTimes.mostCloseMs, kMostCloseMs);
    }

    std::string m_Link;
    std::unique_ptr<HostilePeer> m_Peer;
    PortCallTimes m_PortTimes;  // outlives the window's port
    WindowPrompts m_Prompts;
    std::unique_ptr<COrvanelDlg> m_Window;
    window_test::BoxOperator m_Operator{200};
    window_test::Heartbeat m_Heartbeat{50};
};

Bytes Frame(Bytes payload) {
    return EncodeFrame(payload);
}

// Every answer that opens a box (or starts a chain that ends in one, or disables the window),
// again and again without being asked, while the operator's own requests are answered too.
TEST_F(HostileUnitE2e, RepeatedUnaskedAnswersOfEveryBoxOpeningCode) {
    Bytes lcdRead5(13, 'A');
    lcdRead5[0] = LCD_READ_5;
    m_Peer->SetRepeating({Frame({EDIT_SATELLITE}), Frame({SET_LOCAL_FREQUENCY}),
                          Frame({SET_DISEQC}), Frame({SET_ANTENNA_PARAMETERS}),
                          Frame({LCD_WRITE_5}), Frame(lcdRead5), Frame({LCD_WRITE_1}),
                          Frame({LCD_READ_1}), Frame({FACTORY_SETTING, 0x00, 0x14}),
                          Frame({DATA_UPDATE_END}), Frame({DATA_LOAD_END})});
    COrvanelDlg& w = *m_Window;
    for (int i = 0; i < 10; ++i) {
        w.SendCommand(EDIT_SATELLITE);  // the operator's own, answered by the unit
        Run(500);
        EXPECT_TRUE(w.IsWindowEnabled());
    }
    m_Peer->SetRepeating({});
    ExpectHealthy();
    // The asked answers showed their box; the repeated ones none. The repetitions come faster
    // than the window takes them, so the ring may overflow now and then, and says so.
    int asked = 0;
    for (const std::string& text : m_Operator.Answered()) {
        if (text != "m_QueueRead FULL!") {
            EXPECT_EQ(text, " Edit Satellite Information Complete !!! ");
            ++asked;
        }
    }
    EXPECT_GT(asked, 0);
    EXPECT_FALSE(w.LoadProgressWindow().IsWindowVisible());
}

// Several megabytes of noise with frames in it, faster than the window drains the ring.
TEST_F(HostileUnitE2e, AFloodOfSeveralMegabytes) {
    m_Peer->Flood(6 * 1024 * 1024);
    ASSERT_TRUE(window_test::WaitUntil([&] { return m_Peer->FloodLeft() == 0; }, 60000));
    ExpectHealthy();
    for (const std::string& text : m_Operator.Answered()) {
        EXPECT_EQ(text, "m_QueueRead FULL!");
    }
}

// The unit stops reading while the controller keeps writing (each DIAGNOSIS_ITEM 11 report
// makes it send DIAGNOSIS_STOP): briefly, then for good.
TEST_F(HostileUnitE2e, APeerThatStopsReading) {
    std::vector<Bytes> reports(50, Frame({DIAGNOSIS_ITEM, 11}));
    m_Peer->PauseReading(800);
    m_Peer->SetRepeating(reports);
    Run(800);
    m_Peer->SetRepeating({});
    ExpectHealthy();

    // For good: the link that keeps refusing output is lost, and said so once.
    m_Peer->SetReading(false);
    m_Peer->SetRepeating(reports);
    COrvanelDlg& w = *m_Window;
    ASSERT_TRUE(window_test::WaitUntil([&] { return !w.Data().connected; }, 15000));
    Run(1500);
    m_Peer->SetRepeating({});
    const std::string lost = "The serial port " + m_Link + " was disconnected.";
    const std::vector<std::string> answered = m_Operator.Answered();
    EXPECT_EQ(std::count(answered.begin(), answered.end(), lost), 1);
    ExpectOneBoxAtATimeAndResponsive();
}

// Hang-ups in the middle of a frame, each followed by a reconnect whose handshake must run
// through: nothing of the cut frame may be left to swallow the new connection's answers.
TEST_F(HostileUnitE2e, HangUpsMidFrameThenReconnects) {
    COrvanelDlg& w = *m_Window;
    const Bytes satellite = Frame(Bytes(43, SATELLITE_INFO));
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        const size_t cut = 1 + static_cast<size_t>(round * 7) % (satellite.size() - 1);
        m_Peer->HangUpAfter(Bytes(satellite.begin(), satellite.begin() + static_cast<long>(cut)));
        ASSERT_TRUE(window_test::WaitUntil([&] { return !w.Data().connected; }, 5000));
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return m_Operator.Answered().size() >= static_cast<size_t>(round); }, 5000))
            << "the lost link was said";
        ASSERT_TRUE(window_test::WaitUntil([&] { return m_Operator.OpenNow() == 0; }, 5000));
        ASSERT_TRUE(window_test::Pick(w, kPortCombo, 0));
        ASSERT_TRUE(window_test::Click(w, kConnectButton));
        ASSERT_TRUE(WaitForHandshake()) << "the reconnect's handshake failed";
    }
    ExpectHealthy();
}

}  // namespace
}  // namespace orv::test
