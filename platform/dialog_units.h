// Dialog units to pixels: a horizontal unit is a quarter of the dialog font's average character
// width, a vertical unit an eighth of its height. Left and right (top and bottom) edges convert
// separately, rounded to the nearest pixel, so controls that touch in units touch in pixels.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace orv {

struct DialogUnits {
    int charWidth = 0;   // average character width, pixels
    int charHeight = 0;  // character height, pixels

    int X(int du) const { return Scale(du, charWidth, 4); }
    int Y(int du) const { return Scale(du, charHeight, 8); }
    Rect ToPixels(int x, int y, int width, int height) const {
        return {X(x), Y(y), X(x + width) - X(x), Y(y + height) - Y(y)};
    }

    // Average width from the pixel width of the 52 letters "A".."Z", "a".."z".
    static int AverageCharWidth(int alphabetWidth) { return (alphabetWidth / 26 + 1) / 2; }

  private:
    // value * numerator / denominator, rounded half away from zero.
    static int Scale(int value, int numerator, int denominator) {
        const int64_t product = static_cast<int64_t>(value) * numerator;
        const int64_t half = denominator / 2;
        return static_cast<int>(product >= 0 ? (product + half) / denominator
                                             : (product - half) / denominator);
    }
};

}  // namespace orv
