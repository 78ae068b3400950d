// Every text of the controller's windows as drawn: each dialog template's captions and labels,
// the window menu's commands and the About box have a glyph for every character (full-width
// "＆" and "：", Hangul) in the font that draws them, and fit their controls; a full-width
// ampersand and a Hangul syllable drawn differ from the font's missing-glyph box. With
// ORV_SCREENSHOT_DIR set, the About box is written there as orvanel-about.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "connection/guide_command.h"
#include "connection/network_port_dialog.h"
#include "controller/main/about_box.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/resources/about_dialog.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"
#include "controller/resources/monitor_dialog.h"
#include "controller/resources/progress_dialogs.h"
#include "controller/resources/satellite_information_page.h"
#include "controller/resources/set_gps_page.h"
#include "platform/application.h"
#include "platform/testing/glyph_expectations.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using window_test::ExpectDrawnNotBoxed;
using window_test::ExpectEveryGlyph;
using window_test::ExpectEveryTextFits;
using window_test::ShownTexts;

// Every template besides the main window's, which the fixture builds.
constexpr const DialogTemplate* kTemplates[] = {
    &kSetGpsTemplate,           &kSatelliteInformationTemplate,
    &kAntennaDiagnosisTemplate, &kAntennaInformationTemplate,
    &kAdministratorTemplate,    &kLcdFontTemplate,
    &kLcdViewTemplate,          &kMonitorDialogTemplate,
    &kLoadProgressTemplate,     &kUpdateProgressTemplate,
    &kAboutDialogTemplate,
};

TEST_F(MainWindowTest, EveryTemplateTextHasItsGlyphsAndFits) {
    {
        SCOPED_TRACE("main window");
        ExpectEveryGlyph(ShownTexts(*window));
        ExpectEveryTextFits(ShownTexts(*window));
    }
    for (const DialogTemplate* tmpl : kTemplates) {
        SCOPED_TRACE("dialog " + std::to_string(tmpl->id));
        Dialog dialog(*tmpl, {.parent = window.get(), .timers = &clock});
        const auto texts = ShownTexts(dialog);
        EXPECT_FALSE(texts.empty());
        ExpectEveryGlyph(texts);
        ExpectEveryTextFits(texts);
    }
}

TEST_F(MainWindowTest, FullWidthFormsAreDrawnAndNotBoxed) {
    ExpectDrawnNotBoxed(*window, "Target Satellite Information(Search＆Tracking)", U'＆');
    ExpectDrawnNotBoxed(*window, "Pol＆Band :", U'＆');
    Dialog page(kSetGpsTemplate, {.parent = window.get(), .timers = &clock});
    ExpectDrawnNotBoxed(page, "Longitude ：", U'：');
}

TEST_F(MainWindowTest, TheAboutBoxDrawsItsHangul) {
    CAboutDlg about(window.get());
    if (const char* screenshots = std::getenv("ORV_SCREENSHOT_DIR")) {
        about.ShowWindow(true);
        const std::string shot = std::string(screenshots) + "/orvanel-about.png";
        EXPECT_TRUE(window_test::SaveScreenshot(about, shot)) << shot;
    }
    ExpectEveryGlyph(ShownTexts(about));
    ExpectDrawnNotBoxed(about, "확인", U'확');
    ExpectDrawnNotBoxed(about, "Orvanel, 버전 1.0", U'버');
}

TEST_F(MainWindowTest, TheWindowMenuDrawsItsHangul) {
    for (const char* text : {kGuideMenuText, COrvanelDlg::kAboutMenuText,
                             COrvanelDlg::kMonitorMenuText, kNetworkPortMenuText}) {
        AddWindowMenuCommand(*window, text, [] {});
    }
    window_test::ExpectWindowMenuHoldsAndDraws(*window, COrvanelDlg::kAboutMenuText);
}

}  // namespace
}  // namespace orv::test
