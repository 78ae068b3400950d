// A lost link made again on a real pseudo-terminal: the window's real serial port, the link at a
// fixed path going away (the far end hung up) and coming back as a new terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/main/connection.h"
#include "controller/main/indicators.h"
#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/manual_clock.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/port_details.h"
#include "simulators/common/pseudo_terminal.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// Runs the window with its real serial port on a pseudo-terminal, while timers and message boxes
// stay under the test's control. SetUp() opens the terminal, lets the window connect by itself and
// waits for its CONNECT at the far end; each test then ends that link and opens a new terminal at
// the same path. Timed steps need clock.Advance(), whereas hang-ups and bytes arrive as real
// events and need WaitUntil() or ProcessEvents().
class ReconnectOnPtyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from using the same link.
        m_Link = "/tmp/orvanel-reconnect-" + std::to_string(getpid());
        // The link must exist before the clock advances, since the first automatic connection
        // opens it.
        OpenTerminal();
        OrvanelServices services{
            .prompts = &prompts,
            .timers = &clock,
            .ports = {.listPorts = [this] { return std::vector<std::string>{m_Link}; },
                      .describePort = [](const std::string& name) { return DescribePort(name); },
                      .deviceIdentity = DeviceIdentity},
        };
        window = std::make_unique<COrvanelDlg>(services);
        clock.Advance(200);
        ASSERT_TRUE(window->Data().connected);
        ASSERT_TRUE(ReadsConnect());
    }
    void TearDown() override {
        // The window goes first, so it does not see its terminal hang up during the teardown.
        window.reset();
        terminal.reset();
    }

    void OpenTerminal() {
        std::string error;
        terminal = PseudoTerminal::Open(m_Link, &error);
        ASSERT_NE(terminal, nullptr) << error;
    }

    // The far end hangs up and its link goes; the window learns it from its watcher.
    void HangUp() {
        // The box is the sign that the loss was handled, so no message may be recorded before this
        // call.
        terminal->Close();
        ASSERT_TRUE(window_test::WaitUntil([this] { return !prompts.Messages().empty(); }));
        ASSERT_FALSE(window->Data().connected);
    }

    // A CONNECT request arrives at the far end.
    bool ReadsConnect() {
        // Bytes are gathered over several reads because a frame can arrive in pieces. The request
        // is recognised by 0x02 in front and the code as third byte, so it must be the first thing
        // read from this terminal.
        std::vector<uint8_t> bytes;
        return window_test::WaitUntil([&] {
            uint8_t block[64];
            const ssize_t n = read(terminal->MasterFd(), block, sizeof block);
            if (n > 0) {
                bytes.insert(bytes.end(), block, block + n);
            }
            return bytes.size() >= 3 && bytes[0] == 0x02 && bytes[2] == CONNECT;
        });
    }

    // The clock and the prompts are declared before the window, which holds pointers to them, and
    // so are destroyed after it.
    ManualClock clock;
    ScriptedPrompts prompts;
    std::unique_ptr<PseudoTerminal> terminal;
    std::unique_ptr<COrvanelDlg> window;

  private:
    std::string m_Link;
};

TEST_F(ReconnectOnPtyTest, TheLinkComingBackIsConnectedAgainByItself) {
    HangUp();
    clock.Advance(kReconnectPeriodMs);  // the link is away
    EXPECT_FALSE(window->Data().connected);

    OpenTerminal();
    clock.Advance(kReconnectPeriodMs);
    ASSERT_TRUE(window->Data().connected);
    EXPECT_TRUE(ReadsConnect());
    const Lamp* serial = window->GetLamp(kSerialLampSlot);
    EXPECT_EQ(serial->fill, kBlue);
    // Only the beginning is compared, as the link's path changes with the process id.
    EXPECT_EQ(serial->toolTip.rfind("Connected again after the link was lost.\n", 0), 0u)
        << serial->toolTip;
    EXPECT_EQ(prompts.Messages().size(), 1u) << "only the lost link was announced";
}

TEST_F(ReconnectOnPtyTest, NothingReconnectsAfterTheOperatorDisconnected) {
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    // Closed directly, because HangUp() waits for a box that must not appear here.
    terminal->Close();
    clock.Advance(kReconnectPeriodMs);
    OpenTerminal();
    clock.Advance(5 * kReconnectPeriodMs);
    // Delivers events still pending from the real terminal, so a late notice of the hang-up would
    // show in the checks below.
    window_test::ProcessEvents();
    EXPECT_FALSE(window->Data().connected);
    EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
}  // namespace orv::test
