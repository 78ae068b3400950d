// The controller's connection panel with its real serial link when a second program already
// holds the unit's port (a terminal program that opened it first): the automatic connection
// leaves it alone, Connect names the holder, and once it is closed the port connects.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/port_list.h"
#include "simulators/common/child_process.h"
#include "simulators/common/simulator_line.h"
#include "simulators/common/testing/serial_side.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using namespace main_dlg;

class PortInUseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Line = NewSimulatorLine("orvanel-in-use");
        ASSERT_FALSE(m_Line.link.empty());
        ASSERT_TRUE(StartSimulator(m_Simulator, ACU_SIM_PATH, m_Line.link));
        SetEnvironment("TVRO_SERIAL_PORTS", m_Line.port.c_str());
    }
    void TearDown() override {
        m_Window.reset();
        m_Holder.Stop();
        m_Simulator.Stop();
        SetEnvironment("TVRO_SERIAL_PORTS", nullptr);
    }

    SimulatorLine m_Line;
    ChildProcess m_Simulator;
    ChildProcess m_Holder;
    ScriptedPrompts m_Prompts;
    std::unique_ptr<COrvanelDlg> m_Window;
};

TEST_F(PortInUseTest, ConnectNamesTheProgramThatHoldsThePort) {
    ASSERT_TRUE(StartPortHolder(m_Holder, m_Line.link));
    m_Window = std::make_unique<COrvanelDlg>(OrvanelServices{
        .prompts = &m_Prompts, .timers = nullptr, .ports = {.listPorts = ListSerialPorts}});
    COrvanelDlg& w = *m_Window;
    // The first automatic attempt lists the port as entry 0 and fails on it, silently.
    const std::string name = m_Line.port.substr(m_Line.port.rfind('/') + 1);
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return w.GetCount(kPortCombo) > 0 && w.GetItemText(kPortCombo, 0) == name; }, 5000));
    EXPECT_FALSE(w.Data().connected);
    EXPECT_TRUE(m_Prompts.Messages().empty());

    ASSERT_TRUE(window_test::Pick(w, kPortCombo, 0));
    ASSERT_TRUE(window_test::Click(w, kConnectButton));
    ASSERT_EQ(m_Prompts.Messages().size(), 1u);
    EXPECT_EQ(m_Prompts.Messages()[0].text,
              m_Line.port + " is not connected.\r\nTry to connect another serial port.\r\n" + name +
                  " is also open in sleep (PID " + std::to_string(m_Holder.Pid()) +
                  "): close it first");
    EXPECT_EQ(m_Prompts.Messages()[0].icon, Icon::None);
    EXPECT_FALSE(w.Data().connected);

    m_Holder.Stop();
    m_Prompts.ClearRecords();
    ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().connected; }, 5000))
        << "the automatic attempts take the port once it is free";
    EXPECT_TRUE(m_Prompts.Messages().empty());
}

}  // namespace
}  // namespace orv::test
