/*
 * Checks whether a window can still be grabbed by the strip along its top. At least 40 pixels of
 * the strip's width, or all of a narrower window, must lie on a screen, and its height of 20
 * pixels must fit there too.
 */
#include "platform/screen_fit.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Two screens side by side, the right one lower and smaller (work areas).
const std::vector<Rect> kScreens = {{0, 0, 1920, 1040}, {1920, 200, 1280, 800}};

TEST(ScreenFit, TopStripMustBeGrabbableOnAScreen) {
    struct Case {
        const char* what;
        Rect window;
        bool fits;
    };
    // The limits follow from the work areas: the right screen ends at 1920 + 1280 = 3200, so x =
    // 3160 leaves 40 pixels and 3161 only 39. The first screen ends at y = 1040, so a strip from
    // 1020 just fits.
    const Case cases[] = {
        {"inside the first screen", {100, 100, 800, 600}, true},
        {"top-left corner of the first screen", {0, 0, 800, 600}, true},
        {"hangs off the right edge but 40 px remain", {3160, 300, 800, 600}, true},
        {"only 39 px remain on the right", {3161, 300, 800, 600}, false},
        {"hangs off the left edge, 40 px remain", {-760, 10, 800, 600}, true},
        {"above the top", {100, -1, 800, 600}, false},
        {"strip reaches below the bottom", {100, 1021, 800, 600}, false},
        {"strip just fits at the bottom", {100, 1020, 800, 600}, true},
        {"in the gap above the lower right screen", {2500, 100, 300, 200}, false},
        {"on the lower right screen", {2500, 300, 300, 200}, true},
        {"straddles both screens, 40 px on the right one", {1000, 600, 960, 400}, true},
        {"narrow window entirely on screen", {10, 10, 30, 30}, true},
        {"narrow window half off", {-15, 10, 30, 30}, false},
        {"far away", {30000, 30000, 800, 600}, false},
        {"no width", {100, 100, 0, 600}, false},
        {"coordinates at the int limits", {2147483647, 2147483647, 2147483647, 1}, false},
    };
    for (const Case& c : cases) {
        // In the last case x + width exceeds an int, so a plain int sum would overflow.
        EXPECT_EQ(FitsOnScreens(c.window, kScreens), c.fits) << c.what;
    }
}

TEST(ScreenFit, NoScreenNoPlace) {
    EXPECT_FALSE(FitsOnScreens({0, 0, 100, 100}, {}));
}

}  // namespace
}  // namespace orv
