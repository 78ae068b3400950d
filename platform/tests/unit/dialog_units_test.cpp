/*
 * Checks the conversion from dialog units to pixels: the average character width comes from the
 * width of the alphabet, a quarter of it scales X, and an eighth of the character height scales Y.
 */
#include "platform/dialog_units.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(DialogUnits, AverageWidthIsTheAlphabetsWidthOverFiftyTwoRounded) {
    EXPECT_EQ(DialogUnits::AverageCharWidth(364), 7);  // exactly 7
    EXPECT_EQ(DialogUnits::AverageCharWidth(389), 7);  // 7.48
    EXPECT_EQ(DialogUnits::AverageCharWidth(390), 8);  // 7.5
}

TEST(DialogUnits, ConvertsByQuarterWidthAndEighthHeight) {
    const DialogUnits units{7, 13};
    EXPECT_EQ(units.X(4), 7);
    EXPECT_EQ(units.Y(8), 13);
    EXPECT_EQ(units.X(480), 840);
    EXPECT_EQ(units.Y(317), 515);  // 515.1
    EXPECT_EQ(units.X(1), 2);      // 1.75
    EXPECT_EQ(units.Y(1), 2);      // 1.625
    // -1 x 7 / 4 is -1.75, which rounds to -2; cutting the fraction would give -1.
    EXPECT_EQ(units.X(-1), -2);
}

// The left rectangle ends at unit 13, where the right one starts: both must land on pixel 23
// (22.75).
TEST(DialogUnits, AdjacentRectanglesStayAdjacent) {
    const DialogUnits units{7, 13};
    const Rect left = units.ToPixels(10, 10, 3, 5);
    const Rect right = units.ToPixels(13, 15, 3, 5);
    EXPECT_EQ(left.x + left.width, right.x);
    EXPECT_EQ(left.y + left.height, right.y);
}

}  // namespace
}  // namespace orv
