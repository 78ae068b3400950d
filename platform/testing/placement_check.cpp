/*
 * Moves an owner window to two places on a declared laptop screen, opens a fresh box at each and
 * compares the frames of the two.
 */
#include "platform/testing/placement_check.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/window_driver.h"

namespace orv::window_test {

namespace {

// Dividing by 2.0 keeps the half pixel of an odd length: start 0, length 5 gives 2.5.
double Middle(int start, int length) {
    return start + length / 2.0;
}

}  // namespace

void ExpectOpensCentredOver(Dialog& owner, const std::function<std::unique_ptr<Dialog>()>& open) {
    const DeclaredScreens laptop({kLaptopWorkArea});
    owner.ShowWindow(true);
    const struct {
        const char* what;
        Point at;
        bool overTheRightEdge;
    } cases[] = {
        {"on the screen", {120, 60}, false},
        {"hanging over the right edge", {kLaptopWorkArea.width - 300, 60}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed move returns from the whole function, skipping later places; `laptop` still
        // gives the work areas back.
        ASSERT_TRUE(owner.MoveWindowTo(c.at));
        ProcessEvents();
        const Rect under = owner.FrameRect();
        const std::unique_ptr<Dialog> box = open();
        box->ShowWindow(true);
        ProcessEvents();
        const Rect shown = box->FrameRect();
        EXPECT_NEAR(Middle(shown.y, shown.height), Middle(under.y, under.height), 1.0);
        if (c.overTheRightEdge) {
            // The owner starts at x 1066, so a centred box reaches 1366 only if both widths total
            // at least 600.
            EXPECT_EQ(shown.x + shown.width, kLaptopWorkArea.x + kLaptopWorkArea.width);
        } else {
            EXPECT_NEAR(Middle(shown.x, shown.width), Middle(under.x, under.width), 1.0);
        }
        EXPECT_GE(shown.x, kLaptopWorkArea.x);
        EXPECT_GE(shown.y, kLaptopWorkArea.y);
        EXPECT_LE(shown.y + shown.height, kLaptopWorkArea.y + kLaptopWorkArea.height);
    }
}

}  // namespace orv::window_test
