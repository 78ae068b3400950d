// The geometry of the controller's windows besides the main window's five pages, at the display's
// scale (the checks of platform/testing/layout_check.h): the LCD font page in the page area, and
// the LCD view, the two progress windows, the monitor with its drawings and the About box, each
// with every control and painted element inside its client area, no overlap that the 96-DPI
// layout lacks, and the monitor's drawings at their 96-DPI figures times the dialog's growth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "controller/main/about_box.h"
#include "controller/main/page_host.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/monitor/signal_chart.h"
#include "controller/monitor/sky_view.h"
#include "controller/resources/about_dialog.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"
#include "controller/resources/monitor_dialog.h"
#include "controller/resources/progress_dialogs.h"
#include "platform/display_list.h"
#include "platform/testing/layout_check.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace layout_check;

class WindowsGeometryTest : public MainWindowTest {
  protected:
    // With ORV_SCREENSHOT_DIR set, `shown` is written there as orvanel-NAME.png.
    static void Screenshot(Dialog& shown, const std::string& name) {
        if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
            const std::string path = std::string(dir) + "/orvanel-" + name + ".png";
            EXPECT_TRUE(window_test::SaveScreenshot(shown, path)) << path;
        }
    }
};

TEST_F(WindowsGeometryTest, TheLcdFontPageStandsInThePageArea) {
    window->ShowWindow(std::getenv("ORV_SCREENSHOT_DIR") != nullptr);
    window->ShowLcdFontPage();
    window_test::ProcessEvents();
    Dialog& page = window->LcdFontPage();
    ASSERT_EQ(window->CurrentPage(), &page);
    const Rect at = page.WindowRect();
    LayoutCheck panel(*window, kMainDialogTemplate);
    panel.AddWindow(*window, kMainDialogTemplate);
    EXPECT_TRUE(Inside(at, panel.Client())) << Describe(at);
    for (const Element& e : panel.Elements()) {
        EXPECT_LE(OverlapDepth(at, e.now), 1)
            << "the page at " << Describe(at) << " covers " << e.name;
    }
    LayoutCheck check = panel;
    check.AddControls(page, kLcdFontTemplate, {at.x, at.y}, {kPageArea.x, kPageArea.y});
    check.ExpectSoundLayout(*window);
    Screenshot(*window, "lcd-font-page");
}

struct TopLevelWindow {
    const char* name;
    const DialogTemplate* tmpl;
    std::function<Dialog&(COrvanelDlg&)> open;
};

TEST_F(WindowsGeometryTest, EachOwnedWindowIsWholeAtTheDisplaysScale) {
    const TopLevelWindow windows[] = {
        {"lcd-view", &kLcdViewTemplate,
         [](COrvanelDlg& w) -> Dialog& {
             w.LcdViewWindow().ShowWindow(true);
             return w.LcdViewWindow();
         }},
        {"load-progress", &kLoadProgressTemplate,
         [](COrvanelDlg& w) -> Dialog& {
             w.LoadProgressWindow().SetRange(10);
             w.LoadProgressWindow().SetPosition(4);
             w.LoadProgressWindow().SetPercentText("40");
             w.LoadProgressWindow().ShowWindow(true);
             return w.LoadProgressWindow();
         }},
        {"update-progress", &kUpdateProgressTemplate,
         [](COrvanelDlg& w) -> Dialog& {
             w.UpdateProgressWindow().SetRange(10);
             w.UpdateProgressWindow().SetPosition(7);
             w.UpdateProgressWindow().SetPercentText("70");
             w.UpdateProgressWindow().ShowWindow(true);
             return w.UpdateProgressWindow();
         }},
    };
    for (const TopLevelWindow& w : windows) {
        SCOPED_TRACE(w.name);
        Dialog& shown = w.open(*window);
        window_test::ProcessEvents();
        LayoutCheck check(shown, *w.tmpl);
        check.AddWindow(shown, *w.tmpl);
        check.ExpectSoundLayout(shown);
        Screenshot(shown, w.name);
        shown.ShowWindow(false);
    }
}

TEST_F(WindowsGeometryTest, TheAboutBoxIsWholeAtTheDisplaysScale) {
    CAboutDlg about(window.get());
    about.ShowWindow(true);
    window_test::ProcessEvents();
    LayoutCheck check(about, kAboutDialogTemplate);
    check.AddWindow(about, kAboutDialogTemplate);
    check.ExpectSoundLayout(about);
    Screenshot(about, "about");
}

// The drawings follow the dialog's growth: each item where the 96-DPI drawing of the same
// history puts it, times the growth.
TEST_F(WindowsGeometryTest, TheMonitorDrawsAtItsFiguresTimesTheGrowth) {
    window->OnSystemCommand(COrvanelDlg::kMonitorCommand);
    ConnectWithHandshake();
    for (int i = 0; i < 5; ++i) {
        clock.Advance(1000);
        Serve();
    }
    MonitorWindow& monitor = window->Monitor();
    ASSERT_TRUE(monitor.IsWindowVisible());
    window_test::ProcessEvents();

    using namespace monitor_dlg;
    LayoutCheck check(monitor, kMonitorDialogTemplate);
    check.AddWindow(monitor, kMonitorDialogTemplate);
    // The views' 96-DPI sizes as the window layer gives them: a half pixel rounds either way.
    const Rect chart = monitor.ControlLayoutRect(kSignalChart);
    const Rect sky = monitor.ControlLayoutRect(kSkyView);
    for (const auto& [id, at96] :
         {std::pair{kSignalChart,
                    BuildSignalChart(monitor.History(), clock.Now(), chart.width, chart.height)},
          std::pair{kSkyView, BuildSkyView(monitor.History(), sky.width, sky.height)}}) {
        const DisplayList* shown = monitor.GetDisplayList(id);
        ASSERT_NE(shown, nullptr);
        check.AddDisplayList(monitor, id, *shown, at96);
    }
    check.ExpectSoundLayout(monitor);
    Screenshot(monitor, "monitor");
}

}  // namespace
}  // namespace orv::test
