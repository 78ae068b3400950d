// The LCD font page and the LCD view: a .lcd file into the edits and the cells, typing, the
// preview, and the five-block write and read against the in-process ACU.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "controller/lcd/lcd_file_writer.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/lcd_font_page.h"
#include "controller/resources/lcd_view_dialog.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace lcd_font;

std::string Padded(std::string text, size_t width = 20) {
    text.resize(width, ' ');
    return text;
}

std::string Row(Dialog& view, int firstCell, int cells = lcd_view::kCellsPerRow) {
    std::string row;
    for (int k = 0; k < cells; ++k) {
        const std::string cell = view.GetText(firstCell + k);
        row += cell.empty() ? "_" : cell;
    }
    return row;
}

class LcdWindowsTest : public MainWindowTest {
  protected:
    ACU_LCD_Display& Page() { return window->LcdFontPage(); }
    View_LCD_Display& View() { return window->LcdViewWindow(); }

    // The Administrator page's "LCD Display Font" shows the page as the current page.
    void OpenFontPage() {
        window->ShowPage(4);
        window->CurrentPage()->ShowWindow(false);
        Page().ShowWindow(true);
    }

    void InSetupMode() {
        ConnectWithHandshake();
        window->Data().acu_status.setup_mode = true;
        ForgetWritten();
        prompts.ClearRecords();
    }
};

TEST_F(LcdWindowsTest, FontLoadFillsTheEditsAndShowsTheView) {
    OpenFontPage();
    prompts.QueueFile(SAMPLES_DIR "/acu_texts.lcd");
    ASSERT_TRUE(window_test::Click(Page(), kFontLoad));
    EXPECT_EQ(prompts.FileFilters(), std::vector<std::string>{"lcd File(*.lcd)|*.LCD||"});
    EXPECT_EQ(Page().GetText(kCompany), Padded("ORVANEL MARINE"));
    EXPECT_EQ(Page().GetText(kDish37SingleInitialize), Padded("ORV-37 INITIALIZE"));
    EXPECT_EQ(Page().GetText(kDish37MultiInitialize), Padded("ORV-37M INITIALIZE"));
    EXPECT_EQ(Page().GetText(kDish45SingleVersion), Padded("ORV-45 VER 2.19"));
    EXPECT_EQ(Page().GetText(kDish60MultiVersion), Padded("ORV-60M VER 2.19"));
    EXPECT_EQ(Page().GetText(kSerialNumber), Padded("SN2026-0815", 12));

    EXPECT_TRUE(View().IsWindowVisible());
    EXPECT_EQ(window->CurrentPage(), &View());
    EXPECT_TRUE(Page().IsWindowVisible()) << "the page stays behind the view";
    EXPECT_EQ(Row(View(), lcd_view::kCompanyFirstCell), "ORVANEL MARINE      ");
    EXPECT_EQ(Row(View(), lcd_view::kDish37MultiVersionFirstCell), "ORV-37M VER 2.19    ");
    EXPECT_EQ(Row(View(), lcd_view::kSerialScreenFirstCell), "SN:SN2026-0815  EXIT");
    EXPECT_TRUE(port->written.empty());
}

// `orvanel FILE.lcd`: the file goes into the texts and the font page comes up, before and
// whatever the start-up connection does.
TEST_F(LcdWindowsTest, ACommandLineLcdFileShowsTheFontPageWithItsTexts) {
    window->OpenLcdFile(SAMPLES_DIR "/acu_texts.lcd");
    clock.Advance(1000);
    EXPECT_EQ(window->CurrentPage(), &Page());
    EXPECT_TRUE(Page().IsWindowVisible());
    EXPECT_FALSE(View().IsWindowVisible());
    EXPECT_EQ(Page().GetText(kCompany), Padded("ORVANEL MARINE"));
    EXPECT_EQ(Page().GetText(kSerialNumber), Padded("SN2026-0815", 12));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LcdWindowsTest, AnUnreadableCommandLineLcdFileIsToldOnceAndChangesNothing) {
    Dialog* const startPage = window->CurrentPage();
    const std::string before = Page().GetText(kCompany);
    window->OpenLcdFile("/nonexistent/texts.lcd");
    clock.Advance(1000);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, " Cannot read the file !!! \r\n /nonexistent/texts.lcd ");
    EXPECT_EQ(window->CurrentPage(), startPage);
    EXPECT_EQ(Page().GetText(kCompany), before);
}

// What a static's text is painted in, from the pixels of `area`: some red (however blended with
// the white background), some dark (the default black, however blended). All rows: a font puts a
// colon's dots or a hyphen where its own metrics say.
struct Ink {
    bool red = false;
    bool dark = false;
};

Ink InkIn(const window_test::Rendering& window, const Rect& area) {
    Ink ink;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgb p = window.At(x, y);
            ink.red = ink.red || (p.r >= 128 && p.r - p.g >= 64 && p.r - p.b >= 64);
            // Grey of at most 160: black ink, also where a thin stroke is blended with the white.
            ink.dark = ink.dark || (std::max({p.r, p.g, p.b}) < 160 &&
                                    std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 32);
        }
    }
    return ink;
}

// Checks the ink of the LCD view's controls of `kind` (texts or group boxes) with a text after the
// sample texts were loaded: red, except the eight row labels and the serial screen's fixed
// characters, which keep the default colour. Of the cells, the serial screen's and the first of
// each row. Returns how many were checked.
int CheckInkOf(Dialog& view, ControlKind kind) {
    const std::set<int> defaultColour = {1132, 1173, 1174, 1418, 1424, 1425, 1427, 1428,
                                         1153, 1154, 1155, 1169, 1170, 1171, 1172};
    const std::set<int> firstCells = {1112, 1133, 1196, 1216, 1236, 1256, 1277,
                                      1297, 1317, 1337, 1358, 1378, 1398};
    const int lineHeight = view.ControlRect(lcd_view::kCompanyLabel).height;
    const window_test::Rendering painted = window_test::Render(view);
    int checked = 0;
    for (const ControlTemplate& c : kLcdViewTemplate.controls) {
        if (c.kind != kind) {
            continue;
        }
        if (c.id == kNoId) {
            ADD_FAILURE() << "\"" << c.text << "\" has no id, so nothing can colour it";
            continue;
        }
        const bool cell = c.width == 12 && c.height == 12;
        const bool serialCell = c.id >= 1153 && c.id <= 1172;
        const std::string text = view.GetText(c.id);
        if ((cell && !serialCell && firstCells.count(c.id) == 0) ||
            text.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        Rect area = view.ControlRect(c.id);
        if (kind == ControlKind::GroupBox) {
            area = {area.x, area.y, area.width / 2, lineHeight};  // the title, at the top left
        }
        const Ink ink = InkIn(painted, area);
        if (defaultColour.count(c.id) != 0) {
            EXPECT_FALSE(ink.red) << c.id << " " << text;
            EXPECT_TRUE(ink.dark) << c.id << " " << text;
        } else {
            EXPECT_TRUE(ink.red) << c.id << " " << text;
        }
        ++checked;
    }
    return checked;
}

// With ORV_SCREENSHOT_DIR set, the view is written there as lcd_view.png, to be looked at.
TEST_F(LcdWindowsTest, TheViewsStaticsAreRedButTheLabelsAndFixedCharacters) {
    OpenFontPage();
    prompts.QueueFile(SAMPLES_DIR "/acu_texts.lcd");
    ASSERT_TRUE(window_test::Click(Page(), kFontLoad));
    EXPECT_EQ(CheckInkOf(View(), ControlKind::Text), 8 + 18 + 13);  // labels, serial screen, cells
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(window_test::SaveImage(View(), std::string(directory) + "/lcd_view.png"));
    }
}

TEST_F(LcdWindowsTest, TheViewsGroupTitlesAreRed) {
    OpenFontPage();
    prompts.QueueFile(SAMPLES_DIR "/acu_texts.lcd");
    ASSERT_TRUE(window_test::Click(Page(), kFontLoad));
    EXPECT_EQ(CheckInkOf(View(), ControlKind::GroupBox), 3);
}

// Typed or pasted, a text ends in capitals within its field's width, and "View ＆ Write" keeps
// it so.
TEST_F(LcdWindowsTest, TypedAndPastedTextIsUpperCaseAndLimitedToTheFieldWidth) {
    OpenFontPage();
    using Enter = bool (*)(Dialog&, int, const std::string&);
    for (const Enter enter : {Enter{&window_test::Type}, Enter{&window_test::Paste}}) {
        Page().SetText(kCompany, "");
        Page().SetText(kSerialNumber, "");
        ASSERT_TRUE(enter(Page(), kCompany, "abcdefghijklmnopqrstuvwxyz"));
        EXPECT_EQ(Page().GetText(kCompany), "ABCDEFGHIJKLMNOPQRST");
        ASSERT_TRUE(enter(Page(), kSerialNumber, "sn1234567890123"));
        EXPECT_EQ(Page().GetText(kSerialNumber), "SN1234567890");
        ASSERT_TRUE(window_test::Click(Page(), kViewAndWrite));
        const auto& lcd = window->Data().LcdDisplayData;
        EXPECT_EQ(std::string(lcd.begin(), lcd.begin() + 20), "ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(Row(View(), lcd_view::kSerialScreenFirstCell), "SN:SN1234567890 EXIT");
    }
}

TEST_F(LcdWindowsTest, ViewAndWriteWhileNotConnectedOnlyCopiesAndPreviews) {
    OpenFontPage();
    ASSERT_TRUE(window_test::Type(Page(), kCompany, "acme"));
    ASSERT_TRUE(window_test::Click(Page(), kViewAndWrite));
    const auto& lcd = window->Data().LcdDisplayData;
    EXPECT_EQ(std::string(lcd.begin(), lcd.begin() + 20), Padded("ACME"));
    EXPECT_EQ(Row(View(), lcd_view::kCompanyFirstCell), "ACME                ");
    EXPECT_EQ(Row(View(), lcd_view::kSerialScreenFirstCell), "SN:             EXIT");
    ASSERT_TRUE(window_test::Click(View(), lcd_view::kWrite));  // not connected: nothing
    EXPECT_TRUE(port->written.empty());
    EXPECT_TRUE(Shown().empty());

    ASSERT_TRUE(window_test::Click(View(), lcd_view::kClose));
    EXPECT_FALSE(View().IsWindowVisible());
    EXPECT_EQ(window->CurrentPage(), &Page());
    ASSERT_TRUE(window_test::Click(Page(), kBack));
    EXPECT_FALSE(Page().IsWindowVisible());
    EXPECT_EQ(window->CurrentPage(), &window->AdministratorPage());
    EXPECT_TRUE(window->AdministratorPage().IsWindowVisible());
}

TEST_F(LcdWindowsTest, ReadAndWriteOutsideSetupModeShowTheGuard) {
    ConnectWithHandshake();
    ForgetWritten();
    window->Data().acu_status.setup_mode = false;
    window->Data().acu_status.antenna_state = 4;
    OpenFontPage();
    ASSERT_TRUE(window_test::Click(Page(), kRead));
    ASSERT_TRUE(window_test::Click(Page(), kViewAndWrite));
    ASSERT_TRUE(window_test::Click(View(), lcd_view::kWrite));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].text, " Not Setup mode !!! \r\n Try again after Setup mode !!!");
    for (uint8_t code : SentCodes()) {
        EXPECT_EQ(code, STATUS);
    }
}

TEST_F(LcdWindowsTest, WrittenTextsReadBackTheSame) {
    InSetupMode();
    OpenFontPage();
    prompts.QueueFile(SAMPLES_DIR "/acu_texts.lcd");
    ASSERT_TRUE(window_test::Click(Page(), kFontLoad));
    ASSERT_TRUE(window_test::Click(View(), lcd_view::kWrite));
    EXPECT_TRUE(window->Data().busy);
    EXPECT_TRUE(window->IsTimerRunning(LCD_WRITE_1));
    Serve();
    EXPECT_EQ(SentCodes(), (std::vector<uint8_t>{LCD_WRITE_1, LCD_WRITE_2, LCD_WRITE_3, LCD_WRITE_4,
                                                 LCD_WRITE_5}));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, " LCD display data write complete !!! ");
    EXPECT_FALSE(window->Data().busy);
    EXPECT_EQ(std::string(acu.Lcd().begin() + 260, acu.Lcd().end()), "SN2026-0815 ");

    // Cleared page and data: a read brings every text back.
    ASSERT_TRUE(window_test::Click(View(), lcd_view::kClose));
    window->Data().LcdDisplayData.fill(' ');
    window->FillLcdFontPage();
    EXPECT_EQ(Page().GetText(kCompany), Padded(""));
    ASSERT_TRUE(window_test::Click(Page(), kRead));
    EXPECT_TRUE(window->IsTimerRunning(LCD_READ_1));
    Serve();
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].text, " LCD display data read complete !!! ");
    EXPECT_EQ(Page().GetText(kCompany), Padded("ORVANEL MARINE"));
    EXPECT_EQ(Page().GetText(kDish60SingleInitialize), Padded("ORV-60 INITIALIZE"));
    EXPECT_EQ(Page().GetText(kSerialNumber), Padded("SN2026-0815", 12));
    EXPECT_TRUE(View().IsWindowVisible());
    EXPECT_EQ(Row(View(), lcd_view::kDish45MultiInitializeFirstCell), "ORV-45M INITIALIZE  ");
}

// A .lcd file from the writer (what `orvanel --port P lcd-read` leaves) comes back through
// "Font Load" byte for byte: blanks inside a text, a text of full width, Latin-1 letters.
TEST_F(LcdWindowsTest, AWrittenLcdFileLoadsUnchanged) {
    std::array<uint8_t, kLcdDataSize> lcd{};
    const std::string alphabet = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-./:\xc4\xd6\xdc";
    for (size_t i = 0; i < lcd.size(); ++i) {
        lcd[i] = static_cast<uint8_t>(alphabet[(i * 7 + i / 20) % alphabet.size()]);
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "lcd-windows-test-written.lcd";
    std::string error;
    ASSERT_TRUE(WriteLcdFile(path.string(), lcd, &error)) << error;
    OpenFontPage();
    prompts.QueueFile(path.string());
    ASSERT_TRUE(window_test::Click(Page(), kFontLoad));
    std::filesystem::remove(path);
    EXPECT_TRUE(window->Data().LcdDisplayData == lcd);
}

}  // namespace
}  // namespace orv::test
