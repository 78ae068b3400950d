// Dialog 151 "ACU LCD Display": the LCD texts as rows of character cells, with "Write".
#pragma once

#include <array>
#include <cstdint>

#include "controller/lcd/lcd_editor_host.h"
#include "controller/model/controller_data_fwd.h"
#include "platform/dialog.h"

namespace orv {

class View_LCD_Display : public Dialog {
  public:
    View_LCD_Display(LcdEditorHost& host, Dialog* parent, TimerService* timers);

    // Cell k of each text's row shows the text's byte k.
    void ShowLcdTexts(const std::array<uint8_t, kLcdDataSize>& lcd);

  protected:
    void OnCommand(int id) override;

  private:
    LcdEditorHost& m_Host;
};

}  // namespace orv
