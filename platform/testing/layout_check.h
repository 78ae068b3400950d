// The geometry check of a window at the display's scale, shared by the window tests of both
// programs: every control and painted element inside the client area, no overlap that the 96-DPI
// layout lacks, and painted elements at their 96-DPI figures times the dialog's growth. The
// growth is read from the size the template's dialog units take (the client area), not from the
// window layer's own scale, so the check holds the window layer to an outside measure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/display_list.h"
#include "platform/testing/window_driver.h"

namespace orv::layout_check {

// Pixels of one dialog unit, x and y apart.
struct UnitSize {
    double x = 1.0, y = 1.0;
};

// A dialog unit at 96 DPI in a template's font. Under Wine the stand-ins measure: Verdana 8
// points 7 px average width and 13 px height (1.75 x 1.625 px a unit), Segoe UI Semibold 12
// points 10 px and 19 px (2.5 x 2.375). Qt's pixels are logical ones that the scale factor grows as
// a whole, so there a window's own unit is its 96-DPI one (`now`).
UnitSize UnitAt96(const DialogTemplate& tmpl, UnitSize now);

int Round(double value);
// A control's rectangle from its template figures in pixels of `unit`, edges converted apart.
Rect InUnits(const ControlTemplate& c, UnitSize unit);
// `r` grown by `ratio`, edges converted apart.
Rect Scaled(const Rect& r, UnitSize ratio);
// How far two rectangles overlap: the smaller of the common part's width and height.
int OverlapDepth(const Rect& a, const Rect& b);
bool Inside(const Rect& inner, const Rect& outer);
std::string Describe(const Rect& r);

enum class ElementKind {
    Control,
    Lamp,      // painted at a 96-DPI rectangle
    ListItem,  // an item of a display list, painted over the others of its list
};

// One thing on the window: where it is now and where the layout puts it at 96 DPI.
struct Element {
    std::string name;
    Rect now;
    Rect at96;
    ElementKind kind = ElementKind::Control;
    std::optional<Rgb> fill{};  // a lamp's
    bool round = false;         // a circle: its size follows the smaller of the two ratios
    Point origin{};             // a list item's: its placeholder's place; `at96` is list-local
};

// The elements of one top-level window and what it holds, and the checks over them.
class LayoutCheck {
  public:
    // Measures the growth of `window`, a top-level window made from `tmpl`.
    LayoutCheck(const Dialog& window, const DialogTemplate& tmpl);

    // The controls of `dialog` (the window or a page in it at `offset`, whose 96-DPI place is
    // `offset96`) made from `tmpl`; those with an id where the window put them, hidden ones
    // left out. A drop list counts by its closed height.
    void AddControls(const Dialog& dialog, const DialogTemplate& tmpl, Point offset = {},
                     Point offset96 = {});
    // The lamps of `dialog`, from their 96-DPI rectangles.
    void AddLamps(const Dialog& dialog, Point offset = {}, Point offset96 = {});
    // Controls and lamps.
    void AddWindow(const Dialog& dialog, const DialogTemplate& tmpl, Point offset = {},
                   Point offset96 = {});
    // Every item of `shown`, the list on placeholder `id` of `dialog` now, against the same item
    // of `at96`, the list the window draws at 96 DPI for the placeholder's 96-DPI size.
    void AddDisplayList(const Dialog& dialog, int id, const DisplayList& shown,
                        const DisplayList& at96);

    const std::vector<Element>& Elements() const { return m_Elements; }
    const Rect& Client() const { return m_Client; }
    UnitSize Unit() const { return m_Unit; }
    UnitSize Ratio() const { return m_Ratio; }

    // Each element inside the client area.
    void ExpectInsideTheClientArea() const;
    // No two elements overlap (beyond a rounding pixel where edges meet) that do not overlap at
    // 96 DPI.
    void ExpectNoOverlapThatTheLayoutAt96Lacks() const;
    // Each painted element's centre and size are its 96-DPI figures times the growth, within one
    // pixel after rounding; a circle's size by the smaller of the two ratios (it stays round).
    void ExpectPaintedAtTheirFiguresTimesTheGrowth() const;
    // Each lamp's fill, found among the pixels `window` paints, at its 96-DPI figures times the
    // growth, within one pixel.
    void ExpectLampsPaintedAtTheirFiguresTimesTheGrowth(Dialog& window) const;
    // All of the above, and every text the window shows whole in its control.
    void ExpectSoundLayout(Dialog& window) const;

  private:
    std::vector<Element> m_Elements;
    Rect m_Client;
    UnitSize m_Unit, m_Unit96, m_Ratio;
};

}  // namespace orv::layout_check
