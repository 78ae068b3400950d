// A text colour set on a control is the colour its text is painted in, on every kind of control
// that shows a text of its own: a static, a group box's title, a push button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// Whether some pixel of `area` is red text: red over the white background, however blended.
bool HasRedInk(const window_test::Rendering& painted, const Rect& area) {
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgb p = painted.At(x, y);
            if (p.r >= 128 && p.r - p.g >= 64 && p.r - p.b >= 64) {
                return true;
            }
        }
    }
    return false;
}

// With ORV_SCREENSHOT_DIR set, the window is written there as text-colours.png, to be looked at.
TEST(TextColour, IsTheColourOfAStaticsTextAGroupBoxsTitleAndAButtonsCaption) {
    RecordingDialog dialog;
    dialog.ShowWindow(true);
    window_test::ProcessEvents();
    const Rect text = dialog.ControlRect(kLeftText);
    const Rect group = dialog.ControlRect(kGroup);
    const Rect title{group.x, group.y, group.width / 2, text.height};  // at the top left
    ASSERT_FALSE(HasRedInk(window_test::Render(dialog), text));
    ASSERT_FALSE(HasRedInk(window_test::Render(dialog), title));
    const Rect button = dialog.ControlRect(kButton);
    ASSERT_FALSE(HasRedInk(window_test::Render(dialog), button));

    dialog.SetTextColor(kLeftText, kRed);
    dialog.SetTextColor(kGroup, kRed);
    dialog.SetTextColor(kButton, kRed);
    window_test::ProcessEvents();
    const window_test::Rendering painted = window_test::Render(dialog);
    EXPECT_TRUE(HasRedInk(painted, text));
    EXPECT_TRUE(HasRedInk(painted, title));
    EXPECT_TRUE(HasRedInk(painted, button));
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        const std::string path = std::string(directory) + "/text-colours.png";
        EXPECT_TRUE(window_test::SaveImage(dialog, path)) << path;
    }
}

}  // namespace
}  // namespace orv::test
