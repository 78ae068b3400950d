// Dialog 151 "ACU LCD Display": the LCD texts as rows of character cells, with "Write".
#pragma once

#include "platform/dialog.h"

namespace orv {

class View_LCD_Display : public Dialog {
  public:
    View_LCD_Display(Dialog* parent, TimerService* timers);
};

}  // namespace orv
