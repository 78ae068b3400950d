// The main window's geometry at the display's scale, on each of the five pages: every control and
// painted element inside the client area, no overlap that the 96-DPI layout lacks, the page
// beside the main panel, each status lamp in its label's row, and the lamps painted at their
// 96-DPI figures times the dialog's growth, and every caption and label whole in its control. The
// window's growth is read from the size the
// template's dialog units take (the client area), not from the window layer's own scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "controller/main/indicators.h"
#include "controller/main/page_host.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/main_dialog.h"
#include "controller/resources/satellite_information_page.h"
#include "controller/resources/set_gps_page.h"
#include "platform/testing/glyph_expectations.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

constexpr const DialogTemplate* kPageTemplates[] = {
    &kSetGpsTemplate, &kSatelliteInformationTemplate, &kAntennaDiagnosisTemplate,
    &kAntennaInformationTemplate, &kAdministratorTemplate};

// Pixels of one dialog unit at 96 DPI. Under Wine the stand-in face at 8 points measures 7 px
// average width and 13 px height (1.75 x 1.625 px per unit). Qt's pixels are logical ones that
// the scale factor grows as a whole, so the window's own unit is its 96-DPI one.
struct UnitSize {
    double x, y;
};

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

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

// How far two rectangles overlap: the smaller of the common part's width and height.
int OverlapDepth(const Rect& a, const Rect& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return std::min(w, h);
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Describe(const Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// One thing on the window: where it is now and where the layout puts it at 96 DPI.
struct Element {
    std::string name;
    Rect now;
    Rect at96;
    std::optional<Rgb> fill{};  // a lamp's
};

class LayoutGeometryTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ports.clear();  // nothing connects: every lamp keeps its idle look
        Measure();
    }

    // The window's growth from the size its template's units take now.
    void Measure() {
        const Rect client = window->WindowRect();
        m_Client = {0, 0, client.width, client.height};
        m_Unit = {static_cast<double>(client.width) / kMainDialogTemplate.width,
                  static_cast<double>(client.height) / kMainDialogTemplate.height};
#ifdef _WIN32
        m_Unit96 = {7.0 / 4, 13.0 / 8};
#else
        m_Unit96 = m_Unit;
#endif
        m_Ratio = {m_Unit.x / m_Unit96.x, m_Unit.y / m_Unit96.y};
    }

    void ShowPage(int index) {
        ASSERT_TRUE(window_test::Pick(*window, kPageList, index));
        clock.Advance(100);  // the lamps' timers draw them
        window_test::ProcessEvents();
    }

    // The controls of one window; those with an id where the window put them.
    void AddControls(std::vector<Element>& out, const Dialog& dialog, const DialogTemplate& tmpl,
                     Point offset, Point offset96) const {
        for (const ControlTemplate& c : tmpl.controls) {
            Rect now = InUnits(c, m_Unit);
            Rect at96 = InUnits(c, m_Unit96);
            if (c.id != kNoId) {
                if (!dialog.IsControlVisible(c.id)) {
                    continue;
                }
                now = dialog.ControlRect(c.id);
            }
            if (c.kind == ControlKind::DropList) {  // counts by its closed height
                at96.height = Round(now.height / m_Ratio.y);
            }
            out.push_back({std::to_string(tmpl.id) + "/" + std::to_string(c.id) + " \"" +
                               (c.text != nullptr ? c.text : "") + "\"",
                           now.Moved(offset.x, offset.y), at96.Moved(offset96.x, offset96.y)});
        }
    }

    void AddLamps(std::vector<Element>& out, const Dialog& dialog, Point offset,
                  Point offset96) const {
        for (int slot = 0; slot < 32; ++slot) {
            if (const Lamp* lamp = dialog.GetLamp(slot)) {
                out.push_back(
                    {std::to_string(dialog.TemplateId()) + " lamp " + std::to_string(slot),
                     Scaled(lamp->rect, m_Ratio).Moved(offset.x, offset.y),
                     lamp->rect.Moved(offset96.x, offset96.y), lamp->fill});
            }
        }
    }

    std::vector<Element> Elements(int pageIndex) const {
        std::vector<Element> elements;
        AddControls(elements, *window, kMainDialogTemplate, {}, {});
        AddLamps(elements, *window, {}, {});
        const Dialog& page = *window->CurrentPage();
        const Rect at = page.WindowRect();
        const Point at96{kPageArea.x, kPageArea.y};
        AddControls(elements, page, *kPageTemplates[pageIndex], {at.x, at.y}, at96);
        AddLamps(elements, page, {at.x, at.y}, at96);
        return elements;
    }

    void ExpectInsideTheClientArea(int index) const {
        EXPECT_TRUE(Inside(window->CurrentPage()->WindowRect(), m_Client));
        for (const Element& e : Elements(index)) {
            EXPECT_TRUE(Inside(e.now, m_Client)) << e.name << " at " << Describe(e.now);
        }
    }

    // A rounding pixel where two edges meet is no overlap.
    void ExpectNoOverlapThatTheLayoutAt96Lacks(int index) const {
        const std::vector<Element> elements = Elements(index);
        for (size_t i = 0; i < elements.size(); ++i) {
            for (size_t j = i + 1; j < elements.size(); ++j) {
                const Element& a = elements[i];
                const Element& b = elements[j];
                if (OverlapDepth(a.now, b.now) > 1) {
                    EXPECT_GT(OverlapDepth(a.at96, b.at96), 0)
                        << a.name << " at " << Describe(a.now) << " overlaps " << b.name << " at "
                        << Describe(b.now);
                }
            }
        }
    }

    void ExpectThePageBesideTheMainPanel() const {
        std::vector<Element> panel;
        AddControls(panel, *window, kMainDialogTemplate, {}, {});
        AddLamps(panel, *window, {}, {});
        const Rect page = window->CurrentPage()->WindowRect();
        for (const Element& e : panel) {
            EXPECT_LE(OverlapDepth(page, e.now), 1)
                << "the page at " << Describe(page) << " covers " << e.name;
        }
    }

    Rect m_Client;
    UnitSize m_Unit{}, m_Unit96{}, m_Ratio{};
};

// With ORV_SCREENSHOT_DIR set, the window on each page is written there as
// orvanel-page-1.png ... orvanel-page-5.png.
TEST_F(LayoutGeometryTest, EveryElementLiesInsideTheClientArea) {
    const char* screenshots = std::getenv("ORV_SCREENSHOT_DIR");
    if (screenshots != nullptr) {
        window->ShowWindow(true);
    }
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        ExpectInsideTheClientArea(index);
        if (screenshots != nullptr) {
            const std::string shot =
                std::string(screenshots) + "/orvanel-page-" + std::to_string(index + 1) + ".png";
            EXPECT_TRUE(window_test::SaveImage(*window, shot)) << shot;
        }
    }
}

TEST_F(LayoutGeometryTest, NoOverlapThatTheLayoutAt96Lacks) {
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        ExpectNoOverlapThatTheLayoutAt96Lacks(index);
    }
}

TEST_F(LayoutGeometryTest, ThePageStandsBesideTheMainPanel) {
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        ExpectThePageBesideTheMainPanel();
    }
}

// The stand-in of the template's face (Verdana is not installed) draws every caption whole:
// "Get Antenna Information" and "  Target    Change" on two lines each.
TEST_F(LayoutGeometryTest, EveryCaptionFitsItsControl) {
    {
        SCOPED_TRACE("main panel");
        window_test::ExpectEveryTextFits(window_test::ShownTexts(*window));
    }
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        window_test::ExpectEveryTextFits(window_test::ShownTexts(*window->CurrentPage()));
    }
}

// The system tells a window moved to a monitor of 144 DPI its new DPI; under Wine the stand-in
// face at 8 points measures 10 px average width and 19 px height there (2.5 x 2.375 px a unit).
TEST_F(LayoutGeometryTest, AMoveToAMonitorOf144DpiLaysTheWindowOutAgain) {
    if (m_Ratio.x != 1.0) {
        GTEST_SKIP() << "the display does not start at 96 DPI";
    }
    if (!window_test::MoveToMonitorOfDpi(*window, 144)) {
        GTEST_SKIP() << "Qt lays a window out for its screen itself";
    }
    window_test::ProcessEvents();
    Measure();
    EXPECT_EQ(m_Client.width, 1200);  // 480 units
    EXPECT_EQ(m_Client.height, 753);  // 317 units
    EXPECT_EQ(window->ControlRect(kConnectButton), (Rect{363, 55, 105, 38}));
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        EXPECT_EQ(window->CurrentPage()->WindowRect().x, 500);  // the page area, 350, 90
        EXPECT_EQ(window->CurrentPage()->WindowRect().y, 132);
        ExpectInsideTheClientArea(index);
        ExpectNoOverlapThatTheLayoutAt96Lacks(index);
        ExpectThePageBesideTheMainPanel();
    }
}

TEST_F(LayoutGeometryTest, EachStatusLampStandsInItsLabelsRow) {
    clock.Advance(100);
    for (int row = 0; row < kStatusRowCount; ++row) {
        SCOPED_TRACE(kStatusLampNames[row]);
        const ControlTemplate* label = nullptr;
        for (const ControlTemplate& c : kMainDialogTemplate.controls) {
            if (c.text != nullptr && std::string(c.text) == kStatusLampNames[row]) {
                label = &c;
            }
        }
        ASSERT_NE(label, nullptr);
        const Rect text = InUnits(*label, m_Unit);
        const Lamp* lamp = window->GetLamp(kFirstStatusLampSlot + row);
        ASSERT_NE(lamp, nullptr);
        const Rect painted = Scaled(lamp->rect, m_Ratio);
        const int centre = painted.y + painted.height / 2;
        EXPECT_GE(centre, text.y);
        EXPECT_LE(centre, text.y + text.height);
        EXPECT_LE(painted.x + painted.width, text.x) << "left of its label";
    }
}

// A lamp's fill inside its one-pixel white outline, found among the painted pixels.
Rect FillOf(const window_test::Rendering& image, Rgb colour, const Rect& near) {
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

TEST_F(LayoutGeometryTest, LampsArePaintedAtTheirFiguresTimesTheGrowth) {
    constexpr int kMargin = 4;
    for (int index : {0, 2}) {  // the pages with lamps: Set GPS and the diagnosis
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        const window_test::Rendering image = window_test::Render(*window);
        // The rendering's pixels per window pixel: Qt renders at the scale factor.
        const double device = static_cast<double>(image.width) / m_Client.width;
        const UnitSize growth{m_Ratio.x * device, m_Ratio.y * device};
        const double onePixel = std::max(1.0, device);  // of the window
        for (const Element& e : Elements(index)) {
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
            EXPECT_NEAR(fill.width + 2 * device, expected.width, onePixel);
            EXPECT_NEAR(fill.height + 2 * device, expected.height, onePixel);
        }
    }
}

}  // namespace
}  // namespace orv::test
