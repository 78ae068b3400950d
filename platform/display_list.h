// A drawing as data: lines, polylines, filled rectangles, circles and texts in pixels, painted in
// order. Logic computes it without a window system; a window shows it on one of its placeholder
// controls (Dialog::SetDisplayList), and each backend paints it the same way:
//
// - Coordinates are pixels of the control's own area, (0, 0) its top-left corner; whatever lies
//   outside the control is cut off. Later items paint over earlier ones. Nothing is painted
//   beneath the list: a list that wants a background starts with a filled rectangle.
// - A line or polyline joins the centres of its pixels with a solid pen `width` pixels wide
//   (1 when 0 or less), end points included; a polyline with fewer than two points draws nothing.
// - A filled rectangle covers exactly `rect` (x .. x + width - 1, y .. y + height - 1), no outline;
//   an empty one draws nothing.
// - A circle is centred on a pixel and reaches `radius` pixels to every side; it is filled when
//   `filled`, with a one-pixel outline of `outline`. A radius of 0 or less draws nothing.
// - A text is one line in the window's dialog font, placed in `box` by `align` horizontally and
//   centred vertically; what does not fit is cut at the box.
// Backends may smooth the edges of slanted lines and circles.
//
// A window that draws for its layout at 96 DPI converts the drawing with ToWindowPixels.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/dialog.h"
#include "platform/pixel_scale.h"

namespace orv {

struct LineItem {
    Point from, to;
    Rgb color{};
    int width = 1;
    bool operator==(const LineItem&) const = default;
};

struct PolylineItem {
    std::vector<Point> points;
    Rgb color{};
    int width = 1;
    bool operator==(const PolylineItem&) const = default;
};

struct FilledRectItem {
    Rect rect;
    Rgb color{};
    bool operator==(const FilledRectItem&) const = default;
};

struct CircleItem {
    Point centre;
    int radius = 0;
    Rgb outline{};
    bool filled = false;
    Rgb fill{};
    bool operator==(const CircleItem&) const = default;
};

enum class TextAlign { Left, Centre, Right };

struct TextItem {
    Rect box;
    std::string text;  // UTF-8
    Rgb color{};
    TextAlign align = TextAlign::Left;
    bool operator==(const TextItem&) const = default;
};

using DisplayItem = std::variant<LineItem, PolylineItem, FilledRectItem, CircleItem, TextItem>;

struct DisplayList {
    std::vector<DisplayItem> items;  // in painting order

    // Appends `item`. Out of line: where the kind of item is known, GCC 12 warns of members of
    // the other kinds as "maybe uninitialized" when the vector grows.
    void Add(DisplayItem item);
    bool operator==(const DisplayList&) const = default;
};

// A drawing in 96-DPI figures of the layout, in the pixels of a window of `scale`: points and
// rectangles convert x and y apart (edges apart, as PixelScale::ToWindow), so the drawing keeps
// its place beside the template's controls. A circle stays round: its radius grows by the
// smaller of the two ratios, so that it stays inside what holds it. Line widths grow by that
// one too, and stay at least one pixel.
DisplayList ToWindowPixels(const DisplayList& at96, const PixelScale& scale);

}  // namespace orv
