#include "controller/lcd/view_lcd_display.h"

#include <algorithm>
#include <string>

#include "base/latin1.h"
#include "controller/lcd/lcd_data.h"
#include "controller/lcd/lcd_field_controls.h"
#include "controller/resources/lcd_view_dialog.h"

namespace orv {

namespace {

using namespace lcd_view;

// Labels and the serial screen's fixed characters keep the default text colour; every other
// static (cells, group boxes) is red. Colours go by id, so every static of the view has one.
constexpr int kDefaultColourIds[] = {
    kCompanyLabel,
    kDish37InitializeLabel,
    kDish37VersionLabel,
    kDish45InitializeLabel,
    kDish45VersionLabel,
    kDish60InitializeLabel,
    kDish60VersionLabel,
    kSerialNumberLabel,
    kSerialScreenFirstCell,
    kSerialScreenFirstCell + 1,
    kSerialScreenFirstCell + 2,
    kSerialBlankCell + 1,
    kSerialBlankCell + 2,
    kSerialBlankCell + 3,
    kSerialBlankCell + 4,
};

bool IsRedStatic(const ControlTemplate& c) {
    const bool isStatic = c.kind == ControlKind::Text || c.kind == ControlKind::GroupBox;
    return isStatic && std::find(std::begin(kDefaultColourIds), std::end(kDefaultColourIds),
                                 c.id) == std::end(kDefaultColourIds);
}

}  // namespace

// The view keeps the platform's own handling of Enter, Escape and its close box.
View_LCD_Display::View_LCD_Display(LcdEditorHost& host, Dialog* parent, TimerService* timers)
    : Dialog(kLcdViewTemplate, {.parent = parent, .timers = timers, .swallowEnterEscape = false}),
      m_Host(host) {
    for (const ControlTemplate& c : kLcdViewTemplate.controls) {
        if (IsRedStatic(c)) {
            SetTextColor(c.id, kRed);
        }
    }
}

void View_LCD_Display::ShowLcdTexts(const std::array<uint8_t, kLcdDataSize>& lcd) {
    for (size_t i = 0; i < kLcdFields.size(); ++i) {
        const LcdField& field = kLcdFields[i];
        for (size_t k = 0; k < field.width; ++k) {
            const uint8_t byte = lcd[field.offset + k];
            const std::string text = byte == 0 ? "" : Latin1ToUtf8(std::string(1, char(byte)));
            SetText(kLcdFieldControls[i].firstCell + static_cast<int>(k), text);
        }
    }
}

void View_LCD_Display::OnCommand(int id) {
    if (id == kWrite) {
        m_Host.WriteLcdTexts();
    } else if (id == kClose) {
        m_Host.CloseLcdView();
    }
}

}  // namespace orv
