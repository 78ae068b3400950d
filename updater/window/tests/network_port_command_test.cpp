// "Network Port..." in the window menu: the port asked for joins the port list under its
// host:port name, with its kind and resolved address in the tooltip, and is listed and picked
// again in the next run. On the fake line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "connection/program_services.h"
#include "platform/testing/window_driver.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace tembrik_dlg;

constexpr const char* kServer = "rfc2217://127.0.0.1:7000";

class NetworkPortCommandTest : public TembrikWindowTest {
  protected:
    void SetUp() override {
        settings = &store;
        TembrikWindowTest::SetUp();
        ports = {PlugDevice(dir + "/local")};
        PlugDevice(kServer);
        AddCommand();
    }

    void AddCommand() {
        AddNetworkPortCommand(*window, window->Connection(), [this] { return answer; });
    }

    SettingsStore store{nullptr};  // in memory, kept across Start
    std::optional<std::string> answer;
};

TEST_F(NetworkPortCommandTest, ThePortAskedForIsListedPickedAndRemembered) {
    clock.Advance(200);  // connected to the local port
    ASSERT_TRUE(window->PortOpen());
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // Disconnect
    window->KillTimer(100);

    answer = std::nullopt;  // the operator cancels
    ASSERT_TRUE(window_test::ChooseWindowMenuCommand(*window, "Network Port..."));
    EXPECT_EQ(window->GetCount(kPortCombo), 1);

    answer = kServer;
    ASSERT_TRUE(window_test::ChooseWindowMenuCommand(*window, "Network Port..."));
    ASSERT_EQ(window->GetCount(kPortCombo), 2);
    EXPECT_EQ(window->GetItemText(kPortCombo, 1), "127.0.0.1:7000");
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1);
    EXPECT_EQ(window->GetItemToolTip(kPortCombo, 1),
              "rfc2217://127.0.0.1:7000\nRFC 2217, not resolved yet");
    EXPECT_EQ(window->GetToolTip(kPortCombo), window->GetItemToolTip(kPortCombo, 1));
    EXPECT_EQ(store.Get("network-port"), kServer);

    line->peerAddress = "127.0.0.1";
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window_test::WaitUntil([this] { return window->PortOpen(); }));
    EXPECT_EQ(line->opened.back(), kServer);
    EXPECT_EQ(window->GetItemToolTip(kPortCombo, 1),
              "rfc2217://127.0.0.1:7000\nRFC 2217, resolved to 127.0.0.1");

    // The next run lists it after the system's ports and picks it as the last port connected
    // (the local port, entry 0, is away: the automatic attempt leaves the pick alone).
    window.reset();
    devices.erase(dir + "/local");
    Start();
    clock.Advance(200);
    EXPECT_FALSE(window->PortOpen());
    ASSERT_EQ(window->GetCount(kPortCombo), 2);
    EXPECT_EQ(window->GetItemText(kPortCombo, 1), "127.0.0.1:7000");
    EXPECT_EQ(window->GetCurSel(kPortCombo), 1);
}

TEST_F(NetworkPortCommandTest, ARawPortIsListedOnceHoweverOftenItIsAdded) {
    answer = "socket://127.0.0.1:7000";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(window_test::ChooseWindowMenuCommand(*window, "Network Port..."));
    }
    ASSERT_EQ(window->GetCount(kPortCombo), 2);
    EXPECT_EQ(window->GetItemToolTip(kPortCombo, 1),
              "socket://127.0.0.1:7000\nRaw TCP, not resolved yet");
}

// The right mouse button opens the same window menu, on the window's panel and on its page.
TEST_F(NetworkPortCommandTest, ARightClickOnThePanelOrThePageOpensTheCommand) {
    window->ShowWindow(true);
    answer = "socket://127.0.0.1:7000";
    const std::vector<window_test::MenuEntry> expected = {{"Network Port...", true}};
    EXPECT_EQ(window_test::RightClick(*window, kRefreshButton, "Network Port..."), expected);
    ASSERT_EQ(window->GetCount(kPortCombo), 2);
    answer = "socket://127.0.0.1:7001";
    EXPECT_EQ(window_test::RightClick(window->Page(), kNoId, "Network Port..."), expected);
    ASSERT_EQ(window->GetCount(kPortCombo), 3);
    EXPECT_EQ(window->GetItemText(kPortCombo, 2), "127.0.0.1:7001");
}

}  // namespace
}  // namespace orv::test
