// orvanel's main window against acu-sim on a pseudo-terminal, in real time: the simulator's
// link is entry 0 of the port list through TVRO_SERIAL_PORTS, exactly as scripts/run.sh runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "controller/main/orvanel_dlg.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/port_list.h"
#include "simulators/common/child_process.h"
#include "simulators/common/simulator_line.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using namespace main_dlg;

class OrvanelWithAcuSim : public ::testing::Test {
  protected:
    void StartSimulator(std::vector<std::string> extra = {}) {
        m_Line = NewSimulatorLine("orvanel-e2e");
        ASSERT_FALSE(m_Line.link.empty());
        std::vector<std::string> argv = {ACU_SIM_PATH, "--link", m_Line.link};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(m_Simulator.Start(argv));
        ASSERT_TRUE(m_Simulator.WaitForLine("acu-sim: listening on", 10s));
        SetEnvironment("TVRO_SERIAL_PORTS", m_Line.port.c_str());
    }

    void StartWindow() {
        OrvanelServices services{
            .prompts = &m_Prompts, .timers = nullptr, .ports = {.listPorts = ListSerialPorts}};
        m_Window = std::make_unique<COrvanelDlg>(services);
    }

    void TearDown() override {
        m_Window.reset();
        m_Simulator.Stop();
        SetEnvironment("TVRO_SERIAL_PORTS", nullptr);
    }

    SimulatorLine m_Line;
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
    EXPECT_EQ(w.SelectedPortName(), m_Line.port);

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
    EXPECT_EQ(m_Prompts.Messages()[0].text,
              "The serial port " + m_Line.port + " was disconnected.");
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
