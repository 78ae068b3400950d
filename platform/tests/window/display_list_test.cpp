// Display lists: painted on a placeholder in its own coordinates, cut at its edges, kept across
// repaints until the next list replaces them.
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "platform/display_list.h"
#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using window_test::PixelAt;

// Paints lists of shapes on a placeholder control and reads pixels back to see what landed where.
// The fixture holds one dialog with a canvas and a label; a test fills a DisplayList, hands it
// over with SetDisplayList and checks colours through CanvasPixel, which turns canvas coordinates
// into window coordinates. Points outside the canvas are read with PixelAt directly, and Render
// takes a whole picture where two moments are compared.
constexpr int kCanvas = 301;
constexpr int kLabel = 302;
// Positions and sizes here are dialog units, so the canvas's pixel size follows the font; tests
// that need its edges ask ControlRect. The label is there as a control that must refuse a list.
constexpr std::array kCanvasControls{
    ControlTemplate{kCanvas, ControlKind::Placeholder, "", 20, 10, 100, 60},
    ControlTemplate{kLabel, ControlKind::Text, "label", 20, 80, 40, 8},
};
constexpr DialogTemplate kCanvasDialog{
    902, "Canvas", 140, 100, "Verdana", 8, kDialogCaption, kCanvasControls};

constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kBlack{0, 0, 0};

class DisplayListTest : public ::testing::Test {
  protected:
    // A pixel of the canvas, in the canvas's own coordinates.
    Rgb CanvasPixel(int x, int y) {
        const Rect area = dialog.ControlRect(kCanvas);
        return PixelAt(dialog, area.x + x, area.y + y);
    }

    // GoogleTest builds a new fixture for each test, so no list is carried over from one to the
    // next.
    RecordingDialog dialog{{}, kCanvasDialog};
};

TEST_F(DisplayListTest, ItemsPaintInOrderInTheControlsOwnCoordinates) {
    DisplayList list;
    // Covers columns 0 to 59 and rows 0 to 39, the yellow ground on which the later items are
    // judged.
    list.Add(FilledRectItem{{0, 0, 60, 40}, kYellow});
    list.Add(FilledRectItem{{10, 10, 5, 5}, kBlue});  // over the yellow
    list.Add(LineItem{{0, 30}, {59, 30}, kRed, 1});
    // With radius 6 around (40, 15) the circle reaches up to about row 9, so the probe at row 5
    // still finds yellow.
    list.Add(CircleItem{{40, 15}, 6, kBlack, true, kGreen});
    dialog.SetDisplayList(kCanvas, list);

    EXPECT_EQ(CanvasPixel(5, 5), kYellow);
    EXPECT_EQ(CanvasPixel(10, 10), kBlue);  // the rectangle's first pixel...
    EXPECT_EQ(CanvasPixel(14, 14), kBlue);  // ...and its last
    EXPECT_EQ(CanvasPixel(15, 15), kYellow);
    EXPECT_EQ(CanvasPixel(30, 30), kRed);  // a horizontal line covers its row exactly
    EXPECT_EQ(CanvasPixel(30, 29), kYellow);
    EXPECT_EQ(CanvasPixel(30, 31), kYellow);
    EXPECT_EQ(CanvasPixel(40, 15), kGreen);  // circle centre
    EXPECT_EQ(CanvasPixel(40, 5), kYellow);  // beyond its radius
    EXPECT_EQ(CanvasPixel(70, 20), kWhite);  // the window's white beyond the list
    ASSERT_NE(dialog.GetDisplayList(kCanvas), nullptr);
    // The list comes back equal to the one given: painting and clipping don't alter what is
    // stored.
    EXPECT_EQ(*dialog.GetDisplayList(kCanvas), list);
}

TEST_F(DisplayListTest, WhatLiesOutsideTheControlIsCutOff) {
    const Rect area = dialog.ControlRect(kCanvas);
    DisplayList list;
    // Starting at -20 with 40 added to the size leaves 20 pixels of overhang on all four sides.
    list.Add(FilledRectItem{{-20, -20, area.width + 40, area.height + 40}, kBlue});
    dialog.SetDisplayList(kCanvas, list);
    EXPECT_EQ(CanvasPixel(0, 0), kBlue);
    EXPECT_EQ(CanvasPixel(area.width - 1, area.height - 1), kBlue);
    EXPECT_EQ(PixelAt(dialog, area.x - 1, area.y + 5), kWhite);
    EXPECT_EQ(PixelAt(dialog, area.x + 5, area.y + area.height), kWhite);
}

// A rendering keeps the pixels of the moment it was made, the same as single reads then; a later
// one shows the change.
TEST_F(DisplayListTest, ARenderingHoldsThePixelsOfItsMoment) {
    const Rect area = dialog.ControlRect(kCanvas);
    DisplayList yellow;
    yellow.Add(FilledRectItem{{0, 0, area.width, area.height}, kYellow});
    dialog.SetDisplayList(kCanvas, yellow);
    const window_test::Rendering before = window_test::Render(dialog);
    // The points just right of the canvas must lie within the picture, or At would answer with its
    // out-of-range value and the comparison would mean nothing.
    ASSERT_GT(before.width, area.x + area.width);
    ASSERT_GT(before.height, area.y + area.height);
    // Two pairs of neighbours, one pixel inside and one outside, at the canvas's left and right
    // edges.
    for (const auto& [x, y] : {std::pair{area.x, area.y}, std::pair{area.x - 1, area.y},
                               std::pair{area.x + area.width - 1, area.y + area.height - 1},
                               std::pair{area.x + area.width, area.y + area.height - 1}}) {
        EXPECT_EQ(before.At(x, y), PixelAt(dialog, x, y)) << x << "," << y;
    }
    EXPECT_EQ(before.At(area.x, area.y), kYellow);
    // Reading out of range gives a default Rgb instead of failing; -1 is one before the first
    // column and width is one past the last.
    EXPECT_EQ(before.At(-1, 0), (Rgb{})) << "outside the window";
    EXPECT_EQ(before.At(before.width, 0), (Rgb{}));

    DisplayList blue;
    blue.Add(FilledRectItem{{0, 0, area.width, area.height}, kBlue});
    dialog.SetDisplayList(kCanvas, blue);
    EXPECT_EQ(before.At(area.x, area.y), kYellow);
    EXPECT_EQ(window_test::Render(dialog).At(area.x, area.y), kBlue);
}

TEST_F(DisplayListTest, TextIsDrawnInItsColourInsideItsBox) {
    DisplayList list;
    list.Add(TextItem{{0, 0, 120, 24}, "WWWWWW", kRed, TextAlign::Centre});
    dialog.SetDisplayList(kCanvas, list);
    int red = 0;
    for (int x = 0; x < 120; ++x) {
        const Rgb p = CanvasPixel(x, 12);
        // Smoothed glyph edges blend with the white ground, so a pixel counts when it is clearly
        // red, not only when it equals kRed.
        red += (p.r > 200 && p.g < 100 && p.b < 100) ? 1 : 0;
    }
    EXPECT_GT(red, 0);
    // Centred: the first columns of the box stay white.
    EXPECT_EQ(CanvasPixel(1, 12), kWhite);
}

TEST_F(DisplayListTest, TextThatDoesNotFitIsCutAtItsBox) {
    DisplayList list;
    list.Add(TextItem{{0, 0, 10, 24}, "WWWWWWWWWW", kRed, TextAlign::Left});
    dialog.SetDisplayList(kCanvas, list);
    // The box is columns 0 to 9. Columns 10 and 11 are left unchecked, and from 12 on nothing of
    // the long text may show.
    for (int x = 12; x < 100; ++x) {
        EXPECT_EQ(CanvasPixel(x, 12), kWhite) << x;
    }
}

TEST_F(DisplayListTest, ANewListReplacesTheOldOneAndRepaintsShowTheLast) {
    DisplayList red;
    red.Add(FilledRectItem{{0, 0, 20, 20}, kRed});
    DisplayList thin;
    // Runs along row 5, then down column 10. It misses (5, 10), so white there proves the red
    // square was removed and not merely painted over.
    thin.Add(PolylineItem{{{0, 5}, {10, 5}, {10, 15}}, kBlue, 1});
    dialog.SetDisplayList(kCanvas, red);
    EXPECT_EQ(CanvasPixel(5, 10), kRed);
    EXPECT_EQ(CanvasPixel(5, 10), kRed);  // a fresh rendering shows it again
    dialog.SetDisplayList(kCanvas, thin);
    EXPECT_EQ(CanvasPixel(5, 10), kWhite);
    EXPECT_EQ(CanvasPixel(5, 5), kBlue);
    EXPECT_EQ(CanvasPixel(10, 12), kBlue);
}

TEST_F(DisplayListTest, DegenerateItemsDrawNothing) {
    DisplayList list;
    // A single point has no segment to draw, even with a line width of 3. The probes below sit on
    // each item's own position, where a stray dot would appear.
    list.Add(PolylineItem{{{5, 5}}, kRed, 3});
    list.Add(FilledRectItem{{10, 10, 0, 8}, kRed});
    list.Add(CircleItem{{20, 20}, 0, kRed, true, kRed});
    dialog.SetDisplayList(kCanvas, list);
    EXPECT_EQ(CanvasPixel(5, 5), kWhite);
    EXPECT_EQ(CanvasPixel(10, 12), kWhite);
    EXPECT_EQ(CanvasPixel(20, 20), kWhite);
}

TEST_F(DisplayListTest, OnlyPlaceholdersTakeAList) {
    DisplayList list;
    list.Add(FilledRectItem{{0, 0, 10, 10}, kRed});
    // The label exists but is the wrong kind, and 999 is no control at all; both calls are ignored
    // without failing.
    dialog.SetDisplayList(kLabel, list);
    dialog.SetDisplayList(999, list);
    EXPECT_EQ(dialog.GetDisplayList(kLabel), nullptr);
    EXPECT_EQ(dialog.GetDisplayList(999), nullptr);
    // Null therefore means no list is held, whether the control is unsuitable, unknown or just not
    // painted yet.
    EXPECT_EQ(dialog.GetDisplayList(kCanvas), nullptr);  // none given yet
}

}  // namespace
}  // namespace orv::test
