#include "controller/lcd/acu_lcd_display.h"

#include "controller/resources/lcd_font_page.h"

namespace orv {

ACU_LCD_Display::ACU_LCD_Display(Dialog* parent, TimerService* timers)
    : Dialog(kLcdFontTemplate, {.parent = parent, .timers = timers}) {}

void ACU_LCD_Display::FillLcdFontPage(const ControllerData& /*data*/) {
    // The fourteen LCD edit fields are filled here with the LCD editor's work.
}

}  // namespace orv
