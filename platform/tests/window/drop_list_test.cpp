// The closed drop-down list: an entry too long for the box shows its beginning and an ellipsis,
// not a part cut off at the box's edge; a short entry shows whole. The list keeps the whole text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// The rightmost columns of dark ink in the closed box's field, in the upper half of the line
// (where capitals have ink and an ellipsis has none) and in the lower half (an ellipsis's dots),
// inside the frame and left of the drop button (taken as wide as the box is high).
struct InkEnds {
    int upper = -1;
    int lower = -1;
};

// The window is shown: a closed box paints its field only then.
InkEnds InkEndsOf(Dialog& dialog, int id) {
    dialog.ShowWindow(true);
    window_test::ProcessEvents();
    const Rect r = dialog.ControlRect(id);
    const window_test::Rendering painted = window_test::Render(dialog);
    const int middle = r.y + r.height / 2;
    InkEnds ends;
    for (int x = r.x + 3; x < r.x + r.width - r.height; ++x) {
        for (int y = r.y + 3; y < r.y + r.height - 3; ++y) {
            const Rgb p = painted.At(x, y);
            if (std::max({p.r, p.g, p.b}) < 160) {
                (y < middle ? ends.upper : ends.lower) = x;
            }
        }
    }
    return ends;
}

// With ORV_SCREENSHOT_DIR set, the window is written there as drop-list-elided.png, to be looked
// at.
TEST(DropList, AnEntryTooLongForTheClosedBoxEndsInAnEllipsis) {
    RecordingDialog dialog;
    const std::string entry(60, 'W');
    dialog.AddString(kDropList, entry);
    dialog.SetCurSel(kDropList, 0);
    const InkEnds ends = InkEndsOf(dialog, kDropList);
    const Rect box = dialog.ControlRect(kDropList);
    EXPECT_GT(ends.upper, box.x + box.width / 4) << "the beginning is shown";
    EXPECT_GT(ends.lower, ends.upper + 3) << "the dots of an ellipsis follow the last letter";
    EXPECT_EQ(dialog.GetItemText(kDropList, 0), entry);
    EXPECT_EQ(dialog.GetText(kDropList), entry);
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        const std::string path = std::string(directory) + "/drop-list-elided.png";
        EXPECT_TRUE(window_test::SaveImage(dialog, path)) << path;
    }
}

TEST(DropList, AShortEntryIsShownWhole) {
    RecordingDialog dialog;
    dialog.AddString(kDropList, "WW");
    dialog.SetCurSel(kDropList, 0);
    const InkEnds ends = InkEndsOf(dialog, kDropList);
    const Rect box = dialog.ControlRect(kDropList);
    EXPECT_GE(ends.upper, box.x + 3);
    EXPECT_LE(ends.lower, ends.upper + 1) << "no ellipsis after the last letter";
}

}  // namespace
}  // namespace orv::test
