// Page 152, the LCD font page: one edit field per LCD text, "Font Load", "View ＆ Write",
// "Read" and "BACK".
#pragma once

#include "controller/model/controller_data.h"
#include "platform/dialog.h"

namespace orv {

class ACU_LCD_Display : public Dialog {
  public:
    ACU_LCD_Display(Dialog* parent, TimerService* timers);

    void FillLcdFontPage(const ControllerData& data);
};

}  // namespace orv
