// The window's scale of the programs' pixel figures. Positions and sizes the programs give in
// pixels (page area, lamps, painted texts, bitmaps) belong to the dialog templates' layout at
// 96 DPI; they grow as the template's dialog units grow, by the ratio of the dialog's base units
// at the window's DPI to those at 96 DPI, x and y apart, so that a pixel-placed lamp keeps its
// place beside the control the template put there.
#pragma once

#include <cmath>

#include "platform/dialog.h"
#include "platform/dialog_units.h"

namespace orv {

struct PixelScale {
    double x = 1.0;
    double y = 1.0;

    // The scale of a dialog whose font gives `atDpi` at the window's DPI and `at96` at 96 DPI.
    static PixelScale Between(const DialogUnits& at96, const DialogUnits& atDpi) {
        if (at96.charWidth <= 0 || at96.charHeight <= 0 || atDpi.charWidth <= 0 ||
            atDpi.charHeight <= 0) {
            return {};
        }
        return {static_cast<double>(atDpi.charWidth) / at96.charWidth,
                static_cast<double>(atDpi.charHeight) / at96.charHeight};
    }

    int X(int figure) const { return Round(figure * x); }
    int Y(int figure) const { return Round(figure * y); }
    // Edges convert apart, so figures that touch at 96 DPI touch in the window too.
    Rect ToWindow(const Rect& r) const {
        return {X(r.x), Y(r.y), X(r.x + r.width) - X(r.x), Y(r.y + r.height) - Y(r.y)};
    }
    // The 96-DPI figure of a rectangle in window pixels (a control's place, say).
    Rect ToLayout(const Rect& r) const {
        const int left = Round(r.x / x);
        const int top = Round(r.y / y);
        return {left, top, Round((r.x + r.width) / x) - left, Round((r.y + r.height) / y) - top};
    }
    bool operator==(const PixelScale&) const = default;

  private:
    static int Round(double value) { return static_cast<int>(std::lround(value)); }
};

}  // namespace orv
