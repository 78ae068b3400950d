// Every text of the updater's windows as drawn: each dialog template's captions and labels, the
// window menu's commands and the About box (its title included) have a glyph for every character
// (Hangul) in the font that draws them, and fit their controls; a Hangul syllable drawn differs
// from the missing-glyph box. With ORV_SCREENSHOT_DIR set, the About box is written there as
// tembrik-about.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include "connection/guide_command.h"
#include "connection/network_port_dialog.h"
#include "platform/application.h"
#include "platform/testing/glyph_expectations.h"
#include "platform/testing/window_driver.h"
#include "updater/resources/software_update_page.h"
#include "updater/window/about_box.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using window_test::ExpectDrawnNotBoxed;
using window_test::ExpectEveryGlyph;
using window_test::ExpectEveryTextFits;
using window_test::ShownTexts;

TEST_F(TembrikWindowTest, EveryTemplateTextHasItsGlyphsAndFits) {
    Start();
    for (Dialog* dialog :
         {static_cast<Dialog*>(window.get()), static_cast<Dialog*>(&window->Page())}) {
        SCOPED_TRACE("dialog " + std::to_string(dialog->TemplateId()));
        const auto texts = ShownTexts(*dialog);
        EXPECT_FALSE(texts.empty());
        ExpectEveryGlyph(texts);
        ExpectEveryTextFits(texts);
    }
    CAboutDlg about(window.get());
    ExpectEveryGlyph(ShownTexts(about));
    ExpectEveryTextFits(ShownTexts(about));
}

TEST_F(TembrikWindowTest, TheAboutBoxDrawsItsHangul) {
    Start();
    CAboutDlg about(window.get());
    if (const char* screenshots = std::getenv("ORV_SCREENSHOT_DIR")) {
        about.ShowWindow(true);
        const std::string shot = std::string(screenshots) + "/tembrik-about.png";
        EXPECT_TRUE(window_test::SaveScreenshot(about, shot)) << shot;
    }
    ExpectDrawnNotBoxed(about, "확인", U'확');
    const window_test::ShownText title = window_test::WindowTitleText(about);
    EXPECT_EQ(title.text, "Tembrik 정보");
    ExpectEveryGlyph({title});
    ExpectDrawnNotBoxed(about, "Tembrik, 버전 1.0", U'버');
}

TEST_F(TembrikWindowTest, TheWindowMenuDrawsItsHangul) {
    Start();
    for (const char* text : {kGuideMenuText, CTembrikDlg::kAboutMenuText, kNetworkPortMenuText}) {
        AddWindowMenuCommand(*window, text, [] {});
    }
    window_test::ExpectWindowMenuHoldsAndDraws(*window, CTembrikDlg::kAboutMenuText);
}

}  // namespace
}  // namespace orv::test
