/*
 * Moves the LCD texts between the data and the page's edit fields, and passes its buttons on to
 * the LcdEditorHost. The page holds no texts beyond its controls, so edits reach the data only
 * through StoreLcdTexts. The host is kept by reference and must outlive the page.
 */
#include "controller/lcd/acu_lcd_display.h"

#include <span>

#include "base/latin1.h"
#include "controller/lcd/lcd_data.h"
#include "controller/lcd/lcd_field_controls.h"
#include "controller/model/controller_data.h"
#include "controller/resources/lcd_font_page.h"

namespace orv {

ACU_LCD_Display::ACU_LCD_Display(LcdEditorHost& host, Dialog* parent, TimerService* timers)
    : Dialog(kLcdFontTemplate, {.parent = parent, .timers = timers}), m_Host(host) {}

void ACU_LCD_Display::FillLcdFontPage(const ControllerData& data) {
    for (size_t i = 0; i < kLcdFields.size(); ++i) {
        const std::span<const uint8_t> bytes(data.LcdDisplayData.data() + kLcdFields[i].offset,
                                             kLcdFields[i].width);
        // Index i pairs a field with its edit control, so both tables must keep the same order.
        ReplaceEditText(kLcdFieldControls[i].editId, FieldToUtf8(bytes));
    }
}

void ACU_LCD_Display::StoreLcdTexts(std::array<uint8_t, kLcdDataSize>& lcd) const {
    for (size_t i = 0; i < kLcdFields.size(); ++i) {
        // Converted to Latin-1 before SetLcdField cuts to the width: é is two bytes in UTF-8 but
        // takes one place in the field.
        SetLcdField(lcd, kLcdFields[i], Utf8ToLatin1(GetText(kLcdFieldControls[i].editId)));
    }
}

void ACU_LCD_Display::OnCommand(int id) {
    switch (id) {
        case lcd_font::kRead:
            m_Host.ReadLcdTexts();
            break;
        case lcd_font::kViewAndWrite:
            m_Host.ViewLcdTexts();
            break;
        case lcd_font::kBack:
            m_Host.LeaveLcdFontPage();
            break;
        case lcd_font::kFontLoad:
            m_Host.LoadLcdFile();
            break;
        default:
            break;
    }
}

}  // namespace orv
