#include "controller/lcd/view_lcd_display.h"

#include "controller/resources/lcd_view_dialog.h"

namespace orv {

// The view keeps the platform's own handling of Enter, Escape and its close box.
View_LCD_Display::View_LCD_Display(Dialog* parent, TimerService* timers)
    : Dialog(kLcdViewTemplate, {.parent = parent, .timers = timers, .swallowEnterEscape = false}) {}

}  // namespace orv
