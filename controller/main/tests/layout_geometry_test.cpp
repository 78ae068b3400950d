// The main window's geometry at the display's scale, on each of the five pages (the checks of
// platform/testing/layout_check.h): every control and painted element inside the client area, no
// overlap that the 96-DPI layout lacks, the page beside the main panel, each status lamp in its
// label's row, the lamps painted at their 96-DPI figures times the dialog's growth, and every
// caption and label whole in its control.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
#include "platform/testing/layout_check.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;
using namespace layout_check;

constexpr const DialogTemplate* kPageTemplates[] = {
    &kSetGpsTemplate, &kSatelliteInformationTemplate, &kAntennaDiagnosisTemplate,
    &kAntennaInformationTemplate, &kAdministratorTemplate};

class LayoutGeometryTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ports.clear();  // nothing connects: every lamp keeps its idle look
    }

    void ShowPage(int index) {
        ASSERT_TRUE(window_test::Pick(*window, kPageList, index));
        clock.Advance(100);  // the lamps' timers draw them
        window_test::ProcessEvents();
    }

    // The main panel alone.
    LayoutCheck Panel() const {
        LayoutCheck check(*window, kMainDialogTemplate);
        check.AddWindow(*window, kMainDialogTemplate);
        return check;
    }

    // The main panel and page `pageIndex`, shown.
    LayoutCheck WithPage(int pageIndex) const {
        LayoutCheck check = Panel();
        const Dialog& page = *window->CurrentPage();
        const Rect at = page.WindowRect();
        check.AddWindow(page, *kPageTemplates[pageIndex], {at.x, at.y}, {kPageArea.x, kPageArea.y});
        return check;
    }

    void ExpectThePageBesideTheMainPanel() const {
        const Rect page = window->CurrentPage()->WindowRect();
        const LayoutCheck panel = Panel();
        EXPECT_TRUE(Inside(page, panel.Client()));
        for (const Element& e : panel.Elements()) {
            EXPECT_LE(OverlapDepth(page, e.now), 1)
                << "the page at " << Describe(page) << " covers " << e.name;
        }
    }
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
        WithPage(index).ExpectInsideTheClientArea();
        if (screenshots != nullptr) {
            const std::string shot =
                std::string(screenshots) + "/orvanel-page-" + std::to_string(index + 1) + ".png";
            EXPECT_TRUE(window_test::SaveScreenshot(*window, shot)) << shot;
        }
    }
}

TEST_F(LayoutGeometryTest, NoOverlapThatTheLayoutAt96Lacks) {
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        WithPage(index).ExpectNoOverlapThatTheLayoutAt96Lacks();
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
    if (Panel().Ratio().x != 1.0) {
        GTEST_SKIP() << "the display does not start at 96 DPI";
    }
    if (!window_test::MoveToMonitorOfDpi(*window, 144)) {
        GTEST_SKIP() << "Qt lays a window out for its screen itself";
    }
    window_test::ProcessEvents();
    EXPECT_EQ(Panel().Client().width, 1200);  // 480 units
    EXPECT_EQ(Panel().Client().height, 753);  // 317 units
    EXPECT_EQ(window->ControlRect(kConnectButton), (Rect{363, 55, 105, 38}));
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        EXPECT_EQ(window->CurrentPage()->WindowRect().x, 500);  // the page area, 350, 90
        EXPECT_EQ(window->CurrentPage()->WindowRect().y, 132);
        const LayoutCheck check = WithPage(index);
        check.ExpectInsideTheClientArea();
        check.ExpectNoOverlapThatTheLayoutAt96Lacks();
        ExpectThePageBesideTheMainPanel();
    }
}

TEST_F(LayoutGeometryTest, EachStatusLampStandsInItsLabelsRow) {
    clock.Advance(100);
    const LayoutCheck panel = Panel();
    for (int row = 0; row < kStatusRowCount; ++row) {
        SCOPED_TRACE(kStatusLampNames[row]);
        const ControlTemplate* label = nullptr;
        for (const ControlTemplate& c : kMainDialogTemplate.controls) {
            if (c.text != nullptr && std::string(c.text) == kStatusLampNames[row]) {
                label = &c;
            }
        }
        ASSERT_NE(label, nullptr);
        const Rect text = InUnits(*label, panel.Unit());
        const Lamp* lamp = window->GetLamp(kFirstStatusLampSlot + row);
        ASSERT_NE(lamp, nullptr);
        const Rect painted = Scaled(lamp->rect, panel.Ratio());
        const int centre = painted.y + painted.height / 2;
        EXPECT_GE(centre, text.y);
        EXPECT_LE(centre, text.y + text.height);
        EXPECT_LE(painted.x + painted.width, text.x) << "left of its label";
    }
}

TEST_F(LayoutGeometryTest, LampsArePaintedAtTheirFiguresTimesTheGrowth) {
    for (int index : {0, 2}) {  // the pages with lamps: Set GPS and the diagnosis
        SCOPED_TRACE(kPageListTexts[index]);
        ShowPage(index);
        WithPage(index).ExpectLampsPaintedAtTheirFiguresTimesTheGrowth(*window);
    }
}

}  // namespace
}  // namespace orv::test
