// tembrik's window with the real serial link and its own timers reaching boot-sim's line through
// Debian's ser2net on loopback: a slow connection (a delay relay in between) is made while the
// window goes on with its work, a server that went away and came back is connected again, and
// a window closed while a connect waits for an answer stops it instead of waiting. In the
// Windows build under Wine boot-sim, ser2net and the relay are native, started by
// process-launcher, and the window reaches them through Winsock; the unanswered connect is
// watched through the native system's socket table, so that case runs in the native build.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/traffic_tap.h"
#include "simulators/common/child_process.h"
#include "simulators/common/simulator_line.h"
#include "simulators/common/testing/delay_relay.h"
#include "simulators/common/testing/ser2net_server.h"
#ifndef _WIN32
#include "simulators/common/testing/unanswered_port.h"
#endif
#include "updater/resources/software_update_page.h"
#include "updater/window/tembrik_dlg.h"

namespace orv::test {
namespace {

class WindowNetworkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Folder = NewScratchFolder("tembrik-window-network");
        ASSERT_FALSE(m_Folder.empty());
        m_Device = m_Folder + "/unit";
        ASSERT_TRUE(m_Simulator.Start({BOOT_SIM_PATH, "--link", m_Device}));
        ASSERT_TRUE(m_Simulator.WaitForLine("boot-sim: listening on", std::chrono::seconds(10)));
        ASSERT_TRUE(m_Server.Start(m_Device, Ser2netMode::Rfc2217));
    }

    void TearDown() override {
        m_Window.reset();
        m_Server.Stop();
        m_Simulator.Stop();
        if (!m_Folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(ProgramPath(m_Folder), ignored);
        }
    }

    void StartWindow(const std::string& portName) {
        TembrikServices services{
            .prompts = &m_Prompts, .timers = nullptr, .ports = {.listPorts = [portName] {
                                                          return std::vector<std::string>{portName};
                                                      }}};
        m_Window = std::make_unique<CTembrikDlg>(services);
    }

    bool Opening() { return m_Window->Connection().Opening(); }

    std::string m_Folder;  // of the native file system
    ChildProcess m_Simulator;
    Ser2netServer m_Server;
    std::string m_Device;  // boot-sim's link to its pseudo-terminal
    ScriptedPrompts m_Prompts;
    std::unique_ptr<CTembrikDlg> m_Window;
};

TEST_F(WindowNetworkTest, ASlowConnectionIsMadeWhileTheWindowGoesOn) {
    DelayRelay relay;
    ASSERT_TRUE(relay.Start(m_Server.Port(), 400));  // the set-up takes several round trips
    StartWindow("rfc2217://127.0.0.1:" + std::to_string(relay.Port()));
    ASSERT_TRUE(window_test::WaitUntil([this] { return Opening(); }));

    // The window's timers and posted work run while the connection is being made.
    int ticks = 0;
    while (Opening() && ticks < 3) {
        bool ran = false;
        m_Window->Post([&ran] { ran = true; });
        ASSERT_TRUE(window_test::WaitUntil([&ran] { return ran; }, 200));
        ++ticks;
    }
    EXPECT_EQ(ticks, 3) << "the open ended before the window ran three hand-offs";
    EXPECT_TRUE(m_Window->IsTimerRunning(100)) << "the automatic attempts' timer";

    ASSERT_TRUE(window_test::WaitUntil([this] { return m_Window->PortOpen(); }, 10000));
    EXPECT_TRUE(m_Prompts.Messages().empty());
}

TEST_F(WindowNetworkTest, TheServerBackAfterItWentAwayIsConnectedAgainOnce) {
    StartWindow(m_Server.PortName());
    ASSERT_TRUE(window_test::WaitUntil([this] { return m_Window->PortOpen(); }, 10000));

    const uint16_t port = m_Server.Port();
    m_Server.Stop();
    ASSERT_TRUE(window_test::WaitUntil([this] { return !m_Window->PortOpen(); }, 10000));
    ASSERT_TRUE(m_Window->IsTimerRunning(101)) << "the server is awaited";

    ASSERT_TRUE(m_Server.Start(m_Device, Ser2netMode::Rfc2217, true, "57600n81", port));
    ASSERT_TRUE(window_test::WaitUntil([this] { return m_Window->PortOpen(); }, 10000));
    EXPECT_FALSE(m_Window->IsTimerRunning(101)) << "once: the wait is over";
    EXPECT_NE(m_Window->Page().GetText(software_update::kStatusLog).find("connected again"),
              std::string::npos);
    EXPECT_TRUE(m_Prompts.Messages().empty());
}

#ifndef _WIN32
TEST_F(WindowNetworkTest, ClosingTheWindowStopsAConnectNobodyAnswers) {
    UnansweredPort away;
    ASSERT_TRUE(away.Start());
    TrafficTap tap;
    InstallTrafficTap(&tap);
    const std::string name = "rfc2217://127.0.0.1:" + std::to_string(away.Port());
    StartWindow(name);
    ASSERT_TRUE(window_test::WaitUntil([&away] { return away.ConnectWaiting(); }));

    m_Window.reset();
    InstallTrafficTap(nullptr);
    EXPECT_FALSE(away.ConnectWaiting()) << "the connect was left waiting";
    std::vector<std::string> link;
    for (const TrafficEvent& event : tap.Take()) {
        link.push_back(event.text);
    }
    // The open ended at the window's close, not at the end of its bound ("No answer from ...").
    EXPECT_EQ(link, std::vector<std::string>{"open of " + name +
                                             " failed: The connection was stopped before it "
                                             "was made."});
}
#endif

}  // namespace
}  // namespace orv::test
