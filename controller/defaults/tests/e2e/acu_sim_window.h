// The controller's main window against acu-sim on a pseudo-terminal, in real time: the
// simulator's link is entry 0 of the port list through TVRO_SERIAL_PORTS, as scripts/run.sh
// runs it. Scripted prompts stand in for the operator. With ORV_E2E_TRACE=FILE the traffic is
// traced to FILE as orvanel --trace does (scripts/bench-trace.sh; the recorded replay logs).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame_notes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/port_details.h"
#include "serial/port_list.h"
#include "serial/traffic_recorder.h"
#include "simulators/common/child_process.h"
#include "simulators/common/simulator_line.h"

namespace orv::test {

class AcuSimWindowTest : public ::testing::Test {
  protected:
    void Start(std::vector<std::string> simulatorFlags = {}) {
        using namespace std::chrono_literals;
        m_Line = NewSimulatorLine("orvanel-e2e");
        ASSERT_FALSE(m_Line.link.empty());
        std::vector<std::string> argv = {ACU_SIM_PATH, "--link", m_Line.link};
        argv.insert(argv.end(), simulatorFlags.begin(), simulatorFlags.end());
        ASSERT_TRUE(m_Simulator.Start(argv, readSimulatorErrors));
        ASSERT_TRUE(m_Simulator.WaitForLine("acu-sim: listening on", 10s));
        SetEnvironment("TVRO_SERIAL_PORTS", m_Line.port.c_str());
        if (const char* trace = std::getenv("ORV_E2E_TRACE")) {
            m_Recorder = std::make_unique<TrafficRecorder>("orvanel", "e2e",
                                                           std::make_unique<AcuFrameNotes>());
            std::string error;
            ASSERT_TRUE(m_Recorder->StartTrace(trace, &error)) << error;
        }
        OrvanelServices services{
            .prompts = &prompts,
            .timers = nullptr,
            // The device's identity as the program sees it: a lost line is awaited back.
            .ports = {.listPorts = ListSerialPorts, .deviceIdentity = DeviceIdentity}};
        window = std::make_unique<COrvanelDlg>(services);
    }

    void TearDown() override {
        window.reset();
        m_Recorder.reset();
        m_Simulator.Stop();
        SetEnvironment("TVRO_SERIAL_PORTS", nullptr);
    }

    // Connected, the handshake over and the STATUS poll running.
    void WaitForHandshake() {
        COrvanelDlg& w = *window;
        ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().connected; }, 5000));
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return w.IsTimerRunning(STATUS) && !w.Data().busy; }, 15000));
    }

    // "Setup Mode", confirmed, answered.
    void EnterSetupMode() {
        COrvanelDlg& w = *window;
        prompts.QueueAnswer(Answer::Ok);
        ASSERT_TRUE(window_test::Click(w, main_dlg::kSetupModeButton));
        ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().acu_status.setup_mode; }, 10000));
    }

    // The simulator goes away: its end of the line hangs up.
    void StopSimulator() { m_Simulator.Stop(); }

    // Ends a replaying simulator (SIGTERM) and gives its summary line, empty when none comes
    // (readSimulatorErrors must be set before Start).
    std::string EndReplay() {
        using namespace std::chrono_literals;
        m_Simulator.Signal(SIGTERM);
        std::string line;
        m_Simulator.WaitForLine("acu-sim: replay answered", 10s, &line);
        return line;
    }

    // Waits up to `timeout` for a line of the simulator beginning with `prefix` (a replay's
    // report when readSimulatorErrors is set before Start) and gives it, empty when none came.
    // The window's events wait meanwhile: with no timeout, a check inside WaitUntil.
    std::string ReadSimulatorLine(std::string_view prefix, std::chrono::milliseconds timeout) {
        std::string line;
        m_Simulator.WaitForLine(prefix, timeout, &line);
        return line;
    }

    // The simulator's standard error joins what WaitForLine reads (a replay's reports and
    // summary); left unread, a simulator that writes much would block.
    bool readSimulatorErrors = false;

    ScriptedPrompts prompts;
    std::unique_ptr<COrvanelDlg> window;

  private:
    std::unique_ptr<TrafficRecorder> m_Recorder;
    SimulatorLine m_Line;
    ChildProcess m_Simulator;
};

}  // namespace orv::test
