// A drawing in the layout's 96-DPI figures, in a window's pixels: worked by hand at the growth
// of the stand-in dialog font under Wine at 144 DPI (10 / 7 across, 19 / 13 down).
#include <gtest/gtest.h>

#include "platform/display_list.h"
#include "platform/pixel_scale.h"

namespace orv {
namespace {

constexpr Rgb kInk{10, 20, 30};

TEST(DisplayListPixels, EachItemGrowsWithTheDialog) {
    DisplayList at96;
    at96.Add(LineItem{{7, 13}, {14, 26}, kInk, 2});
    at96.Add(PolylineItem{{{0, 0}, {7, 13}, {21, 39}}, kInk, 1});
    at96.Add(FilledRectItem{{7, 13, 7, 13}, kInk});
    at96.Add(CircleItem{{70, 13}, 7, kInk, true, kWhite});
    at96.Add(TextItem{{3, 26, 40, 16}, "30\xC2\xB0", kInk, TextAlign::Centre});

    DisplayList expected;
    expected.Add(LineItem{{10, 19}, {20, 38}, kInk, 3});
    expected.Add(PolylineItem{{{0, 0}, {10, 19}, {30, 57}}, kInk, 1});
    expected.Add(FilledRectItem{{10, 19, 10, 19}, kInk});
    expected.Add(CircleItem{{100, 19}, 10, kInk, true, kWhite});  // round: 7 x 10 / 7
    // Edges apart: 3 -> 4, 43 -> 61; 26 -> 38, 42 -> 61.
    expected.Add(TextItem{{4, 38, 57, 23}, "30\xC2\xB0", kInk, TextAlign::Centre});

    EXPECT_EQ(ToWindowPixels(at96, {10.0 / 7, 19.0 / 13}), expected);
    EXPECT_EQ(ToWindowPixels(at96, {}), at96) << "at 96 DPI the figures are the pixels";
}

}  // namespace
}  // namespace orv
