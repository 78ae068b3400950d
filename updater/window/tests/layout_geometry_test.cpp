// The updater's windows at the display's scale (the checks of platform/testing/layout_check.h):
// the main window with its update page below the serial group, and the About box, each with every
// control and painted element inside its client area, no overlap that the 96-DPI layout lacks,
// and the lamps (the connection indicator, the two target indicators) painted at their 96-DPI
// figures times the dialog's growth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/layout_check.h"
#include "platform/testing/window_driver.h"
#include "updater/resources/about_dialog.h"
#include "updater/window/about_box.h"
#include "updater/window/indicators.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace layout_check;

// Where the update page stands in the main window at 96 DPI (pixels).
constexpr Point kPageAt96{15, 100};

// With ORV_SCREENSHOT_DIR set, `shown` is written there as tembrik-NAME.png.
void Screenshot(Dialog& shown, const std::string& name) {
    if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
        const std::string path = std::string(dir) + "/tembrik-" + name + ".png";
        EXPECT_TRUE(window_test::SaveScreenshot(shown, path)) << path;
    }
}

// An image for the ACU: the ACU's target indicator blue, the antenna's grey.
TEST_F(TembrikWindowTest, TheMainWindowAndItsPageAreWholeAtTheDisplaysScale) {
    window->ShowWindow(true);
    SelectFile(WriteFile("acu.hex", VersionRecord(1, 0x012C) + DataRecords(32) + EndRecord()));
    clock.Advance(1000);
    window_test::ProcessEvents();
    Dialog& page = window->Page();
    ASSERT_NE(page.GetLamp(kAcuTargetLampSlot), nullptr);
    LayoutCheck check(*window, kTembrikDialogTemplate);
    check.AddWindow(*window, kTembrikDialogTemplate);
    const Rect at = page.WindowRect();
    EXPECT_TRUE(Inside(at, check.Client())) << Describe(at);
    for (const Element& e : check.Elements()) {
        EXPECT_LE(OverlapDepth(at, e.now), 1)
            << "the page at " << Describe(at) << " covers " << e.name;
    }
    check.AddWindow(page, kSoftwareUpdateTemplate, {at.x, at.y}, kPageAt96);
    check.ExpectSoundLayout(*window);
    Screenshot(*window, "main");
}

TEST_F(TembrikWindowTest, TheAboutBoxIsWholeAtTheDisplaysScale) {
    CAboutDlg about(window.get());
    about.ShowWindow(true);
    window_test::ProcessEvents();
    LayoutCheck check(about, kTembrikAboutTemplate);
    check.AddWindow(about, kTembrikAboutTemplate);
    check.ExpectSoundLayout(about);
    Screenshot(about, "about");
}

}  // namespace
}  // namespace orv::test
