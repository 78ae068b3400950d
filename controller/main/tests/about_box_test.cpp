// The About box: its texts, and "확인" closes it.
#include <gtest/gtest.h>

#include "controller/main/about_box.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/resources/about_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

TEST_F(MainWindowTest, AboutBoxShowsTheProgramAndClosesWithItsButton) {
    CAboutDlg about(window.get());
    EXPECT_EQ(about.TemplateId(), 100);
    EXPECT_EQ(about.GetText(about_dlg::kOkButton), "확인");
    // Shown without RunModal, whose own event loop would keep the test from reaching the click
    // below.
    about.ShowWindow(true);
    ASSERT_TRUE(window_test::Click(about, about_dlg::kOkButton));
    EXPECT_FALSE(about.IsWindowVisible());
}

// Reads the template's data directly, so no window is needed. The version text may stand in any
// control; comparing as std::string compares the characters, and one match keeps the flag set.
TEST(AboutTemplate, CaptionAndVersionText) {
    EXPECT_STREQ(kAboutDialogTemplate.caption, "QUIRVANT TVRO ANTENNA");
    bool versionShown = false;
    for (const ControlTemplate& c : kAboutDialogTemplate.controls) {
        versionShown |= std::string(c.text) == "Orvanel, 버전 1.0";
    }
    EXPECT_TRUE(versionShown);
}

}  // namespace
}  // namespace orv::test
