// The About box: its texts, "확인" closes it, and it opens centred over the main window.
#include <gtest/gtest.h>

#include <memory>

#include "controller/main/about_box.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/resources/about_dialog.h"
#include "platform/testing/placement_check.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

// Shown with ShowWindow instead of the RunModal that ShowAboutBox uses, so the test keeps control
// and can click the button itself.
TEST_F(MainWindowTest, AboutBoxShowsTheProgramAndClosesWithItsButton) {
    CAboutDlg about(window.get());
    EXPECT_EQ(about.TemplateId(), 100);
    EXPECT_EQ(about.GetText(about_dlg::kOkButton), "확인");
    about.ShowWindow(true);
    ASSERT_TRUE(window_test::Click(about, about_dlg::kOkButton));
    EXPECT_FALSE(about.IsWindowVisible());
}

TEST(AboutTemplate, CaptionAndVersionText) {
    EXPECT_STREQ(kAboutDialogTemplate.caption, "QUIRVANT TVRO ANTENNA");
    // Every control is searched because the version's place among them is not fixed here; |= keeps
    // a match once one is found.
    bool versionShown = false;
    for (const ControlTemplate& c : kAboutDialogTemplate.controls) {
        versionShown |= std::string(c.text) == "Orvanel, 버전 1.0";
    }
    EXPECT_TRUE(versionShown);
}

TEST_F(MainWindowTest, TheAboutBoxOpensCentredOverTheMainWindow) {
    // The helper gets a factory instead of a finished box, so the box is constructed only when the
    // helper calls it.
    window_test::ExpectOpensCentredOver(
        *window, [this] { return std::make_unique<CAboutDlg>(window.get()); });
}

}  // namespace
}  // namespace orv::test
