#include "platform/pixel_scale.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Base units of the 8-point stand-in dialog font measured under Wine at each system DPI.
constexpr DialogUnits kAt96{7, 13};

struct ScaleCase {
    DialogUnits units;
    double x, y;    // the dialog's growth from 96 DPI
    Rect pageArea;  // the page area 350, 90, 470 x 375 at that DPI, worked by hand
};

TEST(PixelScale, GrowsAsTheDialogUnitsGrow) {
    const ScaleCase cases[] = {
        {{7, 13}, 1.0, 1.0, {350, 90, 470, 375}},
        {{8, 15}, 8.0 / 7, 15.0 / 13, {400, 104, 537, 433}},    // 120 DPI
        {{10, 19}, 10.0 / 7, 19.0 / 13, {500, 132, 671, 548}},  // 144 DPI
        {{13, 24}, 13.0 / 7, 24.0 / 13, {650, 166, 873, 692}},  // 192 DPI
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.units.charWidth);
        const PixelScale scale = PixelScale::Between(kAt96, c.units);
        EXPECT_DOUBLE_EQ(scale.x, c.x);
        EXPECT_DOUBLE_EQ(scale.y, c.y);
        EXPECT_EQ(scale.ToWindow({350, 90, 470, 375}), c.pageArea);
        EXPECT_EQ(scale.ToLayout(c.pageArea), (Rect{350, 90, 470, 375}));
    }
}

TEST(PixelScale, FiguresThatTouchStillTouch) {
    const PixelScale scale = PixelScale::Between(kAt96, {10, 19});
    const Rect upper = scale.ToWindow({150, 325, 13, 13});
    const Rect lower = scale.ToWindow({150, 338, 13, 13});
    EXPECT_EQ(upper.y + upper.height, lower.y);
}

TEST(PixelScale, UnmeasuredFontsLeaveFiguresAsTheyAre) {
    EXPECT_EQ(PixelScale::Between({0, 0}, {10, 19}), PixelScale{});
    EXPECT_EQ(PixelScale::Between(kAt96, {0, 19}), PixelScale{});
}

}  // namespace
}  // namespace orv
