// The window menu under the right mouse button: the commands added to the window menu open at the
// mouse, on the window's background and on the controls that leave the click to their window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using window_test::MenuEntry;
using window_test::RightClick;

struct RightClickCase {
    const char* where;
    int id;
};

const RightClickCase kWhere[] = {
    {"the window's background", kNoId},
    {"a label", kLeftText},
    {"a frame", kGroup},
    {"a push button", kButton},
};

TEST(WindowMenuPopup, ARightClickOpensTheCommandsAndRunsThePickedOne) {
    for (const RightClickCase& c : kWhere) {
        SCOPED_TRACE(c.where);
        RecordingDialog dialog;
        dialog.ShowWindow(true);
        int about = 0;
        int monitor = 0;
        AddWindowMenuCommand(dialog, "Test 정보(&A)...", [&about] { ++about; });
        AddWindowMenuCommand(dialog, "Monitor...", [&monitor] { ++monitor; });
        const std::vector<MenuEntry> expected = {{"Test 정보(&A)...", true}, {"Monitor...", true}};
        EXPECT_EQ(RightClick(dialog, c.id, "Monitor..."), expected);
        EXPECT_EQ(about, 0);
        EXPECT_EQ(monitor, 1);
        EXPECT_EQ(RightClick(dialog, c.id, "Test 정보(&A)..."), expected);
        EXPECT_EQ(about, 1);
        EXPECT_EQ(monitor, 1);
        // A right click is no click: the button under it stays unpressed.
        EXPECT_EQ(dialog.events, std::vector<std::string>{});
    }
}

// The main windows show their pages as child windows: a click there is a click on the window.
TEST(WindowMenuPopup, ARightClickOnAPageOpensTheMenuOfItsWindow) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    RecordingDialog page({.parent = &dialog}, kTestPage);
    page.MoveWindow({150, 100, 180, 90});
    page.ShowWindow(true);
    int runs = 0;
    AddWindowMenuCommand(dialog, "About...", [&runs] { ++runs; });
    const std::vector<MenuEntry> expected = {{"About...", true}};
    EXPECT_EQ(RightClick(page, kNoId, "About..."), expected);
    EXPECT_EQ(RightClick(page, 201, "About..."), expected);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(page.events, std::vector<std::string>{});
}

TEST(WindowMenuPopup, AMenuClosedWithoutAPickRunsNothing) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    int runs = 0;
    AddWindowMenuCommand(dialog, "About...", [&runs] { ++runs; });
    EXPECT_EQ(RightClick(dialog, kLeftText), (std::vector<MenuEntry>{{"About...", true}}));
    EXPECT_EQ(runs, 0);
    window_test::ProcessEvents();
    EXPECT_EQ(runs, 0);
}

TEST(WindowMenuPopup, AWindowWithoutCommandsOpensNoMenu) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    EXPECT_EQ(RightClick(dialog, kNoId), std::vector<MenuEntry>{});
    EXPECT_EQ(RightClick(dialog, kLeftText), std::vector<MenuEntry>{});
}

}  // namespace
}  // namespace orv::test
