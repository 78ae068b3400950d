// A right click in the main window, on its panel or on the page it shows, opens the window menu,
// and the entry picked there runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "connection/program_services.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using window_test::MenuEntry;
using window_test::RightClick;

TEST_F(MainWindowTest, ARightClickOnThePanelOrThePageOpensTheWindowMenu) {
    window->ShowWindow(true);
    int asked = 0;
    AddNetworkPortCommand(*window, window->Connection(), [&asked]() -> std::optional<std::string> {
        ++asked;
        return std::nullopt;
    });
    const std::vector<MenuEntry> expected = {{"Network Port...", true}};
    EXPECT_EQ(RightClick(*window, main_dlg::kRefreshButton, "Network Port..."), expected);
    ASSERT_NE(window->CurrentPage(), nullptr);
    EXPECT_EQ(RightClick(*window->CurrentPage(), kNoId, "Network Port..."), expected);
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace orv::test
