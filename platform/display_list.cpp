/*
 * Converts a drawing item by item: ToWindowPixels visits each variant with ItemScaler, whose
 * overload for that kind returns a scaled copy, and appends the copies in their original order, so
 * what paints over what stays the same. The source list is left untouched.
 */
#include "platform/display_list.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

namespace orv {

namespace {

// A new DisplayItem alternative needs its own overload here, or std::visit does not compile.
struct ItemScaler {
    const PixelScale& scale;

    // With x at 1.5 and y at 1.25, a radius of 10 becomes lround(12.5) = 13.
    int Length(int figure) const {
        return static_cast<int>(std::lround(figure * std::min(scale.x, scale.y)));
    }
    int Width(int figure) const { return std::max(1, Length(figure)); }
    Point At(Point p) const { return {scale.X(p.x), scale.Y(p.y)}; }

    DisplayItem operator()(const LineItem& line) const {
        return LineItem{At(line.from), At(line.to), line.color, Width(line.width)};
    }
    DisplayItem operator()(const PolylineItem& polyline) const {
        PolylineItem scaled{{}, polyline.color, Width(polyline.width)};
        scaled.points.reserve(polyline.points.size());
        for (const Point p : polyline.points) {
            scaled.points.push_back(At(p));
        }
        return scaled;
    }
    DisplayItem operator()(const FilledRectItem& rect) const {
        return FilledRectItem{scale.ToWindow(rect.rect), rect.color};
    }
    // The radius has no minimum as widths do: one that rounds to 0 draws nothing.
    DisplayItem operator()(const CircleItem& circle) const {
        return CircleItem{At(circle.centre), Length(circle.radius), circle.outline, circle.filled,
                          circle.fill};
    }
    DisplayItem operator()(const TextItem& text) const {
        return TextItem{scale.ToWindow(text.box), text.text, text.color, text.align};
    }
};

}  // namespace

void DisplayList::Add(DisplayItem item) {
    items.push_back(std::move(item));
}

DisplayList ToWindowPixels(const DisplayList& at96, const PixelScale& scale) {
    DisplayList scaled;
    scaled.items.reserve(at96.items.size());
    for (const DisplayItem& item : at96.items) {
        scaled.Add(std::visit(ItemScaler{scale}, item));
    }
    return scaled;
}

}  // namespace orv
