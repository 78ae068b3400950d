// orvanel's main window against acu-sim on a pseudo-terminal, in real time: the simulator's
// link is entry 0 of the port list through TVRO_SERIAL_PORTS, exactly as scripts/run.sh runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"
#include "controller/resources/main_dialog.h"
#include "controller/resources/progress_dialogs.h"
#include "platform/application.h"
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

    // Connected, the handshake over and the STATUS poll running; then "Setup Mode", confirmed.
    void ConnectAndEnterSetupMode() {
        COrvanelDlg& w = *m_Window;
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return w.IsTimerRunning(STATUS) && !w.Data().busy; }, 15000));
        ASSERT_TRUE(window_test::Click(w, kSetupModeButton));
        ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().acu_status.setup_mode; }, 10000));
    }

    // With ORV_SCREENSHOT_DIR set, `dialog` as the display shows it goes there as `name`.
    static void Screenshot(Dialog& dialog, const std::string& name) {
        if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
            const std::string path = std::string(directory) + "/" + name;
            EXPECT_TRUE(window_test::SaveScreenshot(dialog, path)) << path;
        }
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

// A line that loses or holds back the unit's answers: the start-up handshake asks again for
// what did not come and ends with all of the unit's region (its satellites as
// simulators/acu/README.md lists them), then polls; no box.
TEST_F(OrvanelWithAcuSim, TheHandshakeCompletesOverALossyOrSlowLine) {
    const std::vector<std::string> satellites = {"ASTRA 1", "HOTBIRD", "ASTRA 2", "ASTRA 3",
                                                 "THOR"};
    struct Line {
        const char* what;
        std::vector<std::string> flags;
    };
    // Every fourth answer lost: the first satellite's, then the fourth's. Every answer 1.2 s
    // late: after the 1 s waits of the first steps, so each of those requests is sent twice and
    // both answers come; the second answer for the first satellite comes while the next one is
    // awaited, and must not stand in for it.
    for (const Line& line :
         {Line{"lossy", {"--drop-every", "4"}}, Line{"slow", {"--delay", "1200"}}}) {
        SCOPED_TRACE(line.what);
        StartSimulator(line.flags);
        StartWindow();
        COrvanelDlg& w = *m_Window;
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return w.IsTimerRunning(STATUS) && !w.Data().busy; }, 30000));
        ASSERT_EQ(w.GetCount(kSatelliteCombo), 5);
        for (int i = 0; i < 5; ++i) {
            std::string name = w.GetItemText(kSatelliteCombo, i);
            name.erase(name.find_last_not_of(' ') + 1);
            EXPECT_EQ(name, satellites[static_cast<size_t>(i)]) << i;
        }
        // The poll goes on: the next STATUS answer stores the antenna's state again.
        constexpr uint8_t kNoState = 0xEE;
        w.Data().acu_status.antenna_state = kNoState;
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return w.Data().acu_status.antenna_state != kNoState; }, 15000));
        EXPECT_TRUE(m_Prompts.Messages().empty());
        TearDown();
        m_Prompts.ClearRecords();
    }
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

// Factory setting, confirmed: the load progress stands as the current page and follows the unit's
// reports until it is done, and the window is usable again. With ORV_SCREENSHOT_DIR set, the
// question (as the backend's own message box shows it), the main window and the progress window
// during the progress go there as message-box.png, factory-main-window.png and
// factory-progress.png.
TEST_F(OrvanelWithAcuSim, FactorySettingShowsItsProgressUntilTheUnitIsDone) {
    StartSimulator();
    StartWindow();
    COrvanelDlg& w = *m_Window;
    ConnectAndEnterSetupMode();
    const char* directory = std::getenv("ORV_SCREENSHOT_DIR");
    bool boxWritten = false;
    m_Prompts.SetWhileOpen([&](const ShownMessage& shown) {
        if (directory != nullptr && shown.buttons == Buttons::YesNo) {
            const std::unique_ptr<Prompts> real = MakePrompts(w);
            boxWritten = window_test::SaveBoxScreenshot(
                [&] { real->MessageBox(shown.text, shown.buttons, shown.icon); },
                std::string(directory) + "/message-box.png");
        }
    });
    const size_t before = m_Prompts.Messages().size();
    ASSERT_TRUE(window_test::Click(w, kFactorySettingButton));
    ASSERT_EQ(m_Prompts.Messages().size(), before + 1);
    EXPECT_EQ(m_Prompts.Messages().back().buttons, Buttons::YesNo);
    EXPECT_EQ(boxWritten, directory != nullptr);
    m_Prompts.SetWhileOpen(nullptr);

    // The unit reports 20 steps, 150 ms apart.
    Dialog& progress = w.LoadProgressWindow();
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return progress.GetProgressPos(progress_dialog::kBar) >= 5; }, 10000));
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_TRUE(w.Data().busy);
    Screenshot(w, "factory-main-window.png");
    Screenshot(progress, "factory-progress.png");
    ASSERT_TRUE(window_test::WaitUntil([&] { return !w.Data().busy; }, 10000));
    EXPECT_FALSE(progress.IsWindowVisible());
    EXPECT_EQ(m_Prompts.Messages().size(), before + 1);
}

// The LCD texts read from the unit onto the LCD font page and into the LCD view window. With
// ORV_SCREENSHOT_DIR set, both go there as lcd-font-page.png and lcd-view.png.
TEST_F(OrvanelWithAcuSim, TheLcdWindowsShowTheTextsReadFromTheUnit) {
    StartSimulator();
    StartWindow();
    COrvanelDlg& w = *m_Window;
    ConnectAndEnterSetupMode();
    w.ShowLcdFontPage();
    ACU_LCD_Display& page = w.LcdFontPage();
    const size_t before = m_Prompts.Messages().size();
    ASSERT_TRUE(window_test::Click(page, lcd_font::kRead));
    ASSERT_TRUE(
        window_test::WaitUntil([&] { return m_Prompts.Messages().size() > before; }, 15000));
    EXPECT_EQ(m_Prompts.Messages().back().text, " LCD display data read complete !!! ");
    EXPECT_NE(page.GetText(lcd_font::kCompany), "");
    EXPECT_TRUE(w.LcdViewWindow().IsWindowVisible());
    Screenshot(w.LcdViewWindow(), "lcd-view.png");
    // The view closes; the page keeps the texts (the view stood over it on the screen).
    ASSERT_TRUE(window_test::Click(w.LcdViewWindow(), lcd_view::kClose));
    EXPECT_FALSE(w.LcdViewWindow().IsWindowVisible());
    EXPECT_NE(page.GetText(lcd_font::kCompany), "");
    Screenshot(w, "lcd-font-page.png");
}

}  // namespace
}  // namespace orv::test
