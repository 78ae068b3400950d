// Page 152, the LCD font page: one edit field per LCD text, "Font Load", "View ＆ Write",
// "Read" and "BACK".
#pragma once

#include <array>
#include <cstdint>

#include "controller/lcd/lcd_editor_host.h"
#include "controller/model/controller_data_fwd.h"
#include "platform/dialog.h"

namespace orv {

class ACU_LCD_Display : public Dialog {
  public:
    ACU_LCD_Display(LcdEditorHost& host, Dialog* parent, TimerService* timers);

    // Every edit field shows its LCD text, trailing spaces included.
    void FillLcdFontPage(const ControllerData& data);
    // Every edit field's text into its LCD text: low 8 bits of each character, padded with spaces.
    void StoreLcdTexts(std::array<uint8_t, kLcdDataSize>& lcd) const;

  protected:
    void OnCommand(int id) override;

  private:
    LcdEditorHost& m_Host;
};

}  // namespace orv
