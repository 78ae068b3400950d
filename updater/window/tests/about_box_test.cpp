// The About box: its texts, "확인" closes it, and Escape too (it is no main window); it opens
// centred over the main window.
#include <gtest/gtest.h>

#include <memory>

#include "platform/testing/placement_check.h"
#include "updater/resources/about_dialog.h"
#include "updater/window/about_box.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

TEST_F(TembrikWindowTest, AboutBoxShowsTheProgramAndClosesWithItsButtonOrEscape) {
    EXPECT_STREQ(CTembrikDlg::kAboutMenuText, "Tembrik 정보(&A)...");
    CAboutDlg about(window.get());
    EXPECT_EQ(about.TemplateId(), 100);
    EXPECT_EQ(about.GetText(tembrik_about::kOkButton), "확인");
    about.ShowWindow(true);
    ASSERT_TRUE(window_test::Click(about, tembrik_about::kOkButton));
    EXPECT_FALSE(about.IsWindowVisible());

    about.ShowWindow(true);
    window_test::PressKey(about, window_test::Key::Escape);
    window_test::ProcessEvents();
    EXPECT_FALSE(about.IsWindowVisible());
}

TEST_F(TembrikWindowTest, TheAboutBoxOpensCentredOverTheMainWindow) {
    window_test::ExpectOpensCentredOver(
        *window, [this] { return std::make_unique<CAboutDlg>(window.get()); });
}

}  // namespace
}  // namespace orv::test
