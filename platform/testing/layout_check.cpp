/*
 * Collects the rectangles of a window's controls, lamps and drawn items as pairs, the present
 * place and the 96-DPI place, and compares the two. The constructor measures the window and
 * derives the ratio between the scales, which the Add methods and the checks then use, so elements
 * are added first and checked afterwards. Present places are in the top-level window's client
 * pixels. The checks report through gtest expectations that do not stop the test, so one run shows
 * every misplaced element.
 */
#include "platform/testing/layout_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <variant>

#include "platform/testing/glyph_expectations.h"

namespace orv::layout_check {

namespace {

// A lamp's fill inside its one-pixel white outline, found among the painted pixels near it.
Rect FillOf(const window_test::Rendering& image, Rgb colour, const Rect& near) {
    // The edges start inside out, so the first matching pixel sets all four. With no match the
    // width comes out as minus the width of `near`, which the callers' size expectation then
    // rejects.
    int left = near.x + near.width, top = near.y + near.height, right = near.x, bottom = near.y;
    for (int y = near.y; y < near.y + near.height; ++y) {
        for (int x = near.x; x < near.x + near.width; ++x) {
            if (image.At(x, y) == colour) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    return {left, top, right - left, bottom - top};
}

// No pixel is added for the far end: a level line from x 10 to 30 has width 20 and height 0. An
// empty list returns early because the starting extremes would overflow when subtracted.
Rect Bounds(const std::vector<Point>& points) {
    if (points.empty()) {
        return {};
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Point p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

// Where a display-list item lies, in its list's pixels, and whether it is a circle. Lines and
// circles by the pixel centres they join or reach (their spans grow with the dialog, the pixel
// of the pen does not); rectangles and text boxes by the pixels they cover.
struct ItemBound {
    Rect rect;
    bool round = false;
};

// One overload for each kind of item, picked by std::visit; a kind added to the variant without an
// overload here does not compile.
struct BoundOf {
    ItemBound operator()(const LineItem& line) const { return {Bounds({line.from, line.to})}; }
    ItemBound operator()(const PolylineItem& polyline) const { return {Bounds(polyline.points)}; }
    ItemBound operator()(const FilledRectItem& rect) const { return {rect.rect}; }
    ItemBound operator()(const CircleItem& circle) const {
        return {{circle.centre.x - circle.radius, circle.centre.y - circle.radius,
                 2 * circle.radius, 2 * circle.radius},
                true};
    }
    ItemBound operator()(const TextItem& text) const { return {text.box}; }
};

// Keeps the list's order, since AddDisplayList pairs items of two lists by index.
std::vector<ItemBound> ItemBounds(const DisplayList& list) {
    std::vector<ItemBound> bounds;
    bounds.reserve(list.items.size());
    for (const DisplayItem& item : list.items) {
        bounds.push_back(std::visit(BoundOf{}, item));
    }
    return bounds;
}

}  // namespace

UnitSize UnitAt96(const DialogTemplate& tmpl, UnitSize now) {
#ifdef _WIN32
    if (tmpl.fontFace != nullptr && std::strcmp(tmpl.fontFace, "Segoe UI Semibold") == 0 &&
        tmpl.fontPoints == 12) {
        // A dialog unit is a quarter of the font's average character width and an eighth of its
        // height.
        return {10.0 / 4, 19.0 / 8};
    }
    (void)now;
    return {7.0 / 4, 13.0 / 8};
#else
    (void)tmpl;
    // The ratio then comes out as 1 on both axes, and the display's scale enters only through the
    // size of the rendering in the lamp check.
    return now;
#endif
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// Rounding the edges keeps neighbours touching. At 1.75 pixels a unit, x 3 and width 3 run from 5
// to 11, and a control at x 6 starts at 11; the width rounded by itself would be 5 and leave a
// gap.
Rect InUnits(const ControlTemplate& c, UnitSize unit) {
    const int left = Round(c.x * unit.x);
    const int top = Round(c.y * unit.y);
    return {left, top, Round((c.x + c.width) * unit.x) - left,
            Round((c.y + c.height) * unit.y) - top};
}

Rect Scaled(const Rect& r, UnitSize ratio) {
    const int left = Round(r.x * ratio.x);
    const int top = Round(r.y * ratio.y);
    return {left, top, Round((r.x + r.width) * ratio.x) - left,
            Round((r.y + r.height) * ratio.y) - top};
}

// Zero when edges just touch and negative when the rectangles lie apart, so callers can compare
// the depth with a tolerance.
int OverlapDepth(const Rect& a, const Rect& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return std::min(w, h);
}

// Shared edges count as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Describe(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

LayoutCheck::LayoutCheck(const Dialog& window, const DialogTemplate& tmpl) {
    const Rect client = window.WindowRect();
    // Only the size is taken from the window; the origin is zero because elements are placed
    // relative to the client area.
    m_Client = {0, 0, client.width, client.height};
    m_Unit = {static_cast<double>(client.width) / tmpl.width,
              static_cast<double>(client.height) / tmpl.height};
    m_Unit96 = UnitAt96(tmpl, m_Unit);
    // A client 700 pixels wide for 200 units is 3.5 pixels a unit; over 1.75 at 96 DPI that is a
    // ratio of 2.
    m_Ratio = {m_Unit.x / m_Unit96.x, m_Unit.y / m_Unit96.y};
}

void LayoutCheck::AddControls(const Dialog& dialog, const DialogTemplate& tmpl, Point offset,
                              Point offset96) {
    for (const ControlTemplate& c : tmpl.controls) {
        // A control without an id cannot be asked for its place, so its template figures in the
        // present unit stand in for it.
        Rect now = InUnits(c, m_Unit);
        Rect at96 = InUnits(c, m_Unit96);
        if (c.id != kNoId) {
            if (!dialog.IsControlVisible(c.id)) {
                continue;
            }
            now = dialog.ControlRect(c.id);
        }
        if (c.kind == ControlKind::DropList) {  // counts by its closed height
            // Takes the present height back to 96 DPI: 48 pixels at a ratio of 2 give 24. A
            // template height that took in the open list would overlap the controls below at 96
            // DPI and so excuse a real overlap now.
            at96.height = Round(now.height / m_Ratio.y);
        }
        m_Elements.push_back({std::to_string(tmpl.id) + "/" + std::to_string(c.id) + " \"" +
                                  (c.text != nullptr ? c.text : "") + "\"",
                              now.Moved(offset.x, offset.y), at96.Moved(offset96.x, offset96.y)});
    }
}

// The present place is calculated from the 96-DPI rectangle, not measured; what is really painted
// is compared in ExpectLampsPaintedAtTheirFiguresTimesTheGrowth, which finds lamps by the fill
// stored here.
void LayoutCheck::AddLamps(const Dialog& dialog, Point offset, Point offset96) {
    for (int slot = 0; slot < 32; ++slot) {
        if (const Lamp* lamp = dialog.GetLamp(slot)) {
            m_Elements.push_back(
                {std::to_string(dialog.TemplateId()) + " lamp " + std::to_string(slot),
                 Scaled(lamp->rect, m_Ratio).Moved(offset.x, offset.y),
                 lamp->rect.Moved(offset96.x, offset96.y), ElementKind::Lamp, lamp->fill});
        }
    }
}

void LayoutCheck::AddWindow(const Dialog& dialog, const DialogTemplate& tmpl, Point offset,
                            Point offset96) {
    AddControls(dialog, tmpl, offset, offset96);
    AddLamps(dialog, offset, offset96);
}

// Takes no offset, unlike the other Add methods: the present place comes from the placeholder's
// ControlRect alone, and the 96-DPI one stays local to the list.
void LayoutCheck::AddDisplayList(const Dialog& dialog, int id, const DisplayList& shown,
                                 const DisplayList& at96) {
    const std::string name = std::to_string(dialog.TemplateId()) + "/" + std::to_string(id);
    const std::vector<ItemBound> now = ItemBounds(shown);
    const std::vector<ItemBound> then = ItemBounds(at96);
    EXPECT_EQ(now.size(), then.size()) << name << ": the same drawing at both scales";
    const Rect place = dialog.ControlRect(id);
    // The expectation above does not return on a mismatch, so the shorter list sets the bound.
    for (size_t i = 0; i < std::min(now.size(), then.size()); ++i) {
        m_Elements.push_back({name + " item " + std::to_string(i),
                              now[i].rect.Moved(place.x, place.y),
                              then[i].rect,
                              ElementKind::ListItem,
                              std::nullopt,
                              now[i].round,
                              {place.x, place.y}});
    }
}

void LayoutCheck::ExpectInsideTheClientArea() const {
    for (const Element& e : m_Elements) {
        EXPECT_TRUE(Inside(e.now, m_Client)) << e.name << " at " << Describe(e.now);
    }
}

// A rounding pixel where two edges meet is no overlap. A display list's items paint over one
// another by design: their placeholder stands for them.
void LayoutCheck::ExpectNoOverlapThatTheLayoutAt96Lacks() const {
    for (size_t i = 0; i < m_Elements.size(); ++i) {
        for (size_t j = i + 1; j < m_Elements.size(); ++j) {
            const Element& a = m_Elements[i];
            const Element& b = m_Elements[j];
            if (a.kind == ElementKind::ListItem || b.kind == ElementKind::ListItem) {
                continue;
            }
            if (OverlapDepth(a.now, b.now) > 1) {
                // Two controls that merely touch at 96 DPI (depth 0) fail once they overlap by 2
                // pixels, while a control that lies within another at both scales passes.
                EXPECT_GT(OverlapDepth(a.at96, b.at96), 0)
                    << a.name << " at " << Describe(a.now) << " overlaps " << b.name << " at "
                    << Describe(b.now);
            }
        }
    }
}

void LayoutCheck::ExpectPaintedAtTheirFiguresTimesTheGrowth() const {
    for (const Element& e : m_Elements) {
        if (e.kind != ElementKind::ListItem) {
            continue;
        }
        // In the placeholder's own pixels, where the drawing starts.
        const Rect now = e.now.Moved(-e.origin.x, -e.origin.y);
        // Centres are compared apart from sizes. At a ratio of 1.5, an item at 10 with width 20
        // should centre on 30 with width 30; one from 14 to 45 centres on 29.5 with width 31 and
        // passes.
        const double x = e.at96.x + e.at96.width / 2.0;
        const double y = e.at96.y + e.at96.height / 2.0;
        // At ratios 2 and 1.5 a circle 20 wide must measure 30 both ways, though its centre still
        // follows each axis's own ratio.
        const double smaller = std::min(m_Ratio.x, m_Ratio.y);
        EXPECT_NEAR(now.x + now.width / 2.0, x * m_Ratio.x, 1.0) << e.name;
        EXPECT_NEAR(now.y + now.height / 2.0, y * m_Ratio.y, 1.0) << e.name;
        // A size within one pixel of the figure times the growth, rounded.
        EXPECT_NEAR(now.width, std::round(e.at96.width * (e.round ? smaller : m_Ratio.x)), 1.0)
            << e.name;
        EXPECT_NEAR(now.height, std::round(e.at96.height * (e.round ? smaller : m_Ratio.y)), 1.0)
            << e.name;
    }
}

// `window` must be the one the constructor measured, because the image's scale is worked out from
// the stored client width.
void LayoutCheck::ExpectLampsPaintedAtTheirFiguresTimesTheGrowth(Dialog& window) const {
    // Widens the search so that a lamp a little out of place is still found and measured; pixels
    // of the same colour within the margin count towards it too.
    constexpr int kMargin = 4;
    const window_test::Rendering image = window_test::Render(window);
    // The rendering's pixels per window pixel: Qt renders at the scale factor.
    const double device = static_cast<double>(image.width) / m_Client.width;
    const UnitSize growth{m_Ratio.x * device, m_Ratio.y * device};
    // The tolerance is one window pixel in image pixels, but at least one image pixel to allow for
    // rounding.
    const double onePixel = std::max(1.0, device);  // of the window
    for (const Element& e : m_Elements) {
        if (!e.fill) {
            continue;
        }
        SCOPED_TRACE(e.name);
        const Rect expected = Scaled(e.at96, growth);
        const Rect fill = FillOf(image, *e.fill,
                                 {expected.x - kMargin, expected.y - kMargin,
                                  expected.width + 2 * kMargin, expected.height + 2 * kMargin});
        // The fill is the rectangle less its outline: a window pixel on each side.
        EXPECT_NEAR(fill.x + fill.width / 2.0, expected.x + expected.width / 2.0, onePixel);
        EXPECT_NEAR(fill.y + fill.height / 2.0, expected.y + expected.height / 2.0, onePixel);
        // The outline is added back before comparing: with 2 image pixels a window pixel and a
        // ratio of 1, a lamp 20 wide is expected at 40, and a fill of 36 plus 4 matches.
        EXPECT_NEAR(fill.width + 2 * device, expected.width, onePixel);
        EXPECT_NEAR(fill.height + 2 * device, expected.height, onePixel);
    }
}

// The first four checks cover what the Add methods gathered, pages included only if they were
// added; the text check asks the window itself.
void LayoutCheck::ExpectSoundLayout(Dialog& window) const {
    ExpectInsideTheClientArea();
    ExpectNoOverlapThatTheLayoutAt96Lacks();
    ExpectPaintedAtTheirFiguresTimesTheGrowth();
    ExpectLampsPaintedAtTheirFiguresTimesTheGrowth(window);
    window_test::ExpectEveryTextFits(window_test::ShownTexts(window));
}

}  // namespace orv::layout_check
