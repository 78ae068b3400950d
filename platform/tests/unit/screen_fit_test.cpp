/*
 * Checks the arithmetic that places windows on screens, using plain rectangles and no real window.
 * FitsOnScreens judges whether a position is usable, WorkAreaHolding picks the screen a window
 * belongs to, KeptOnArea moves a frame into such an area, and CentredOver places one window over
 * another. Rectangles are x, y, width, height, so a far edge is a sum, as in 1920 + 1280 = 3200.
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
    // The strip is 20 pixels high and must lie wholly on a screen: 1020 + 20 = 1040 fits, 1021
    // does not. Across, 40 pixels are enough (3200 - 3160), but a window narrower than that must
    // show its full width. In the last row x + width exceeds int, so the sum needs a wider type.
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
        EXPECT_EQ(FitsOnScreens(c.window, kScreens), c.fits) << c.what;
    }
}

TEST(ScreenFit, NoScreenNoPlace) {
    EXPECT_FALSE(FitsOnScreens({0, 0, 100, 100}, {}));
}

// A laptop's screen (1366 x 768 less a 40-pixel task bar) and a larger one to its right.
const std::vector<Rect> kLaptopAndMonitor = {{0, 0, 1366, 728}, {1366, 0, 1920, 1040}};

TEST(ScreenFit, TheWorkAreaHoldingMostOfTheWindow) {
    struct Case {
        const char* what;
        Rect window;
        Rect area;
    };
    // Shares of the width decide here: from 1200 to 2020, 166 pixels are on the laptop and 654 on
    // the monitor; from 1000 to 1700, 366 and 334.
    const Case cases[] = {
        {"on the laptop", {100, 50, 820, 540}, kLaptopAndMonitor[0]},
        {"mostly on the monitor", {1200, 50, 820, 540}, kLaptopAndMonitor[1]},
        {"mostly on the laptop", {1000, 50, 700, 540}, kLaptopAndMonitor[0]},
        {"off every screen: the first", {-5000, -5000, 820, 540}, kLaptopAndMonitor[0]},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkAreaHolding(c.window, kLaptopAndMonitor), c.area) << c.what;
    }
    // With no areas there is no first one to fall back on, so the result is empty.
    EXPECT_EQ(WorkAreaHolding({0, 0, 10, 10}, {}), std::nullopt);
}

TEST(ScreenFit, AWindowIsKeptWhollyOnTheWorkArea) {
    struct Case {
        const char* what;
        Rect frame;
        Rect area;
        Point kept;
    };
    const Rect laptop = kLaptopAndMonitor[0];
    const Rect monitor = kLaptopAndMonitor[1];
    // The furthest corner is the area's far edge less the frame's size: 1366 - 300 = 1066 and 728
    // - 200 = 528. For a frame 1500 wide that gives -134, so the left edge must win over the
    // right, as the top does over the bottom.
    const Case cases[] = {
        {"inside stays", {100, 100, 300, 200}, laptop, {100, 100}},
        {"touching the corner stays", {1066, 528, 300, 200}, laptop, {1066, 528}},
        {"over the right edge moves left", {1200, 100, 300, 200}, laptop, {1066, 100}},
        {"over the bottom moves up", {100, 600, 300, 200}, laptop, {100, 528}},
        {"before the left edge moves right", {-50, 100, 300, 200}, laptop, {0, 100}},
        {"above the top moves down", {100, -30, 300, 200}, laptop, {100, 0}},
        {"over two edges moves both ways", {1300, 700, 300, 200}, laptop, {1066, 528}},
        {"wider than the area keeps its left edge", {200, 100, 1500, 200}, laptop, {0, 100}},
        {"taller than the area keeps its top", {200, 100, 300, 900}, laptop, {200, 0}},
        {"an area away from the origin", {3200, 900, 300, 200}, monitor, {2986, 840}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeptOnArea(c.frame, c.area), c.kept) << c.what;
    }
}

TEST(ScreenFit, AWindowCentredOverAnother) {
    // Half the difference in size is added to the corner: 100 + (820 - 300) / 2 = 360 and 50 +
    // (540 - 120) / 2 = 260.
    EXPECT_EQ(CentredOver({100, 50, 820, 540}, 300, 120), (Point{360, 260}));
    // A larger window gets a negative offset, 50 + (100 - 300) / 2 = -50, and the result is not
    // held at zero.
    EXPECT_EQ(CentredOver({100, 50, 200, 100}, 400, 300), (Point{0, -50})) << "larger than it";
}

}  // namespace
}  // namespace orv
