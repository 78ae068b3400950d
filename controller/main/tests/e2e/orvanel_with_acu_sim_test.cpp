// orvanel's main window against acu-sim on a pseudo-terminal, in real time: the simulator's
// link is entry 0 of the port list through TVRO_SERIAL_PORTS, exactly as scripts/run.sh runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/port_list.h"
#include "simulators/common/child_process.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using namespace main_dlg;

class OrvanelWithAcuSim : public ::testing::Test {
  protected:
    void StartSimulator(std::vector<std::string> extra = {}) {
        static int counter = 0;
        m_Link = "/tmp/orvanel-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        std::vector<std::string> argv = {ACU_SIM_PATH, "--link", m_Link};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(m_Simulator.Start(argv));
        ASSERT_TRUE(m_Simulator.WaitForLine("acu-sim: listening on", 10s));
        setenv("TVRO_SERIAL_PORTS", m_Link.c_str(), 1);
    }

    void StartWindow() {
        OrvanelServices services{
            .prompts = &m_Prompts, .timers = nullptr, .ports = {.listPorts = ListSerialPorts}};
        m_Window = std::make_unique<COrvanelDlg>(services);
    }

    void TearDown() override {
        m_Window.reset();
        m_Simulator.Stop();
        unsetenv("TVRO_SERIAL_PORTS");
    }

    std::string m_Link;
    ChildProcess m_Simulator;
    ScriptedPrompts m_Prompts;
    std::unique_ptr<COrvanelDlg> m_Window;
};

TEST_F(OrvanelWithAcuSim, ConnectsByItselfRunsTheHandshakeAndPolls) {
    StartSimulator();
    StartWindow();
    COrvanelDlg& w = *m_Window;
    ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().connected; }, 5000));
    EXPECT_EQ(w.GetText(kConnectButton), "Disconnect");
    EXPECT_EQ(w.SelectedPortName(), m_Link);

    // Handshake done: the STATUS poll runs and the panel shows the simulator's target.
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return w.IsTimerRunning(STATUS) && !w.GetText(kTargetName).empty(); }, 10000));
    EXPECT_FALSE(w.Data().busy);
    const int target = w.Data().selection.target_index;
    const std::string entry = w.GetItemText(kSatelliteCombo, target);
    ASSERT_FALSE(entry.empty());
    EXPECT_EQ(w.GetText(kTargetName).rfind(entry + " ", 0), 0u) << w.GetText(kTargetName);
    EXPECT_EQ(w.GetLamp(1)->fill, kBlue) << "antenna connect indicator";

    // Polling: the answers keep coming; the simulator's antenna goes on to tracking (state 4).
    ASSERT_TRUE(
        window_test::WaitUntil([&] { return w.Data().acu_status.antenna_state == 4; }, 15000));
    EXPECT_NE(w.GetText(kSignal), "");
    EXPECT_TRUE(m_Prompts.Messages().empty());
}

TEST_F(OrvanelWithAcuSim, AHangUpShowsTheLostLinkOnceAndLeavesTheWindowIdle) {
    StartSimulator({"--hangup-after", "2"});
    StartWindow();
    COrvanelDlg& w = *m_Window;
    ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().connected; }, 5000));
    ASSERT_TRUE(window_test::WaitUntil([&] { return !m_Prompts.Messages().empty(); }, 15000));
    EXPECT_EQ(m_Prompts.Messages()[0].text, "The serial port " + m_Link + " was disconnected.");
    EXPECT_FALSE(w.Data().connected);
    EXPECT_FALSE(w.Data().busy);
    EXPECT_EQ(w.GetText(kConnectButton), "Connect");
    EXPECT_TRUE(w.IsControlEnabled(kPortCombo));
    EXPECT_EQ(w.GetLamp(0)->text, "COM");

    // It stays idle: no second message, no reconnection, no request timer left running.
    EXPECT_FALSE(window_test::WaitUntil(
        [&] { return m_Prompts.Messages().size() > 1 || w.Data().connected; }, 2500));
    EXPECT_FALSE(w.IsTimerRunning(STATUS));
    // The antenna no longer looks alive.
    EXPECT_EQ(w.GetLamp(1)->fill, kIdleGrey) << "antenna connect indicator";
    EXPECT_EQ(w.GetText(kTargetName), "");
    EXPECT_EQ(w.GetText(kSignal), "");
    EXPECT_EQ(m_Simulator.WaitExit(5s), std::optional<int>(0));
}

}  // namespace
}  // namespace orv::test
