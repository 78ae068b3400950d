// The LCD texts against acu-sim: a .lcd file written to the unit and read back into a cleared
// page.
#include <string>

#include "controller/defaults/tests/e2e/acu_sim_window.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"

namespace orv::test {
namespace {

using namespace lcd_font;

class LcdWithAcuSim : public AcuSimWindowTest {};

// Uses the page's own texts after the load as the reference, blanks both page and data, and then
// expects the read to bring the same texts back from the unit.
TEST_F(LcdWithAcuSim, AWrittenFileReadsBackIntoAClearedPage) {
    Start();
    WaitForHandshake();
    EnterSetupMode();
    COrvanelDlg& w = *window;
    ACU_LCD_Display& page = w.LcdFontPage();
    page.ShowWindow(true);

    prompts.QueueFile(SAMPLES_DIR "/acu_texts.lcd");
    ASSERT_TRUE(window_test::Click(page, kFontLoad));
    std::string texts[14];
    // In the order of kLcdFields, so index 0 is the text at offset 0.
    const int ids[14] = {kCompany,
                         kDish37SingleInitialize,
                         kDish37MultiInitialize,
                         kDish37SingleVersion,
                         kDish37MultiVersion,
                         kDish45SingleInitialize,
                         kDish45MultiInitialize,
                         kDish45SingleVersion,
                         kDish45MultiVersion,
                         kDish60SingleInitialize,
                         kDish60MultiInitialize,
                         kDish60SingleVersion,
                         kDish60MultiVersion,
                         kSerialNumber};
    for (int i = 0; i < 14; ++i) {
        texts[i] = page.GetText(ids[i]);
    }
    // Shows that the file really was loaded; blank texts would match at the end without proving
    // anything. The 14 characters are padded to the field's width of 20.
    ASSERT_EQ(texts[0], "ORVANEL MARINE      ");

    // Taken before the click, since messages from earlier steps may already be recorded.
    const size_t before = prompts.Messages().size();
    ASSERT_TRUE(window_test::Click(w.LcdViewWindow(), lcd_view::kWrite));
    ASSERT_TRUE(window_test::WaitUntil([&] { return prompts.Messages().size() > before; }, 15000));
    EXPECT_EQ(prompts.Messages().back().text, " LCD display data write complete !!! ");
    EXPECT_FALSE(w.Data().busy);

    ASSERT_TRUE(window_test::Click(w.LcdViewWindow(), lcd_view::kClose));
    // Blanking the edit fields is not enough, because the data would still hold the loaded texts
    // and could refill the page without the unit.
    for (int id : ids) {
        page.ReplaceEditText(id, "");
    }
    ASSERT_TRUE(window_test::Click(page, kViewAndWrite));  // the cleared texts into the data
    ASSERT_TRUE(window_test::Click(w.LcdViewWindow(), lcd_view::kClose));
    ASSERT_TRUE(window_test::Click(page, kRead));
    // The write added one message, so the read's own message is the second after `before`.
    ASSERT_TRUE(
        window_test::WaitUntil([&] { return prompts.Messages().size() > before + 1; }, 15000));
    EXPECT_EQ(prompts.Messages().back().text, " LCD display data read complete !!! ");
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(page.GetText(ids[i]), texts[i]) << ids[i];
    }
    // A completed read opens the view again, although it was closed just before.
    EXPECT_TRUE(w.LcdViewWindow().IsWindowVisible());
}

}  // namespace
}  // namespace orv::test
