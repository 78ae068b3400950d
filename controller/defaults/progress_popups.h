// The two progress windows: Load_Progress (149) counts the factory setting, Update_Progress
// (150) the default-data uploads. Both are hidden modeless popups owned by the main window.
#pragma once

#include <string>

#include "platform/dialog.h"

namespace orv {

class ProgressWindowBase : public Dialog {
  public:
    // The bar counts 0..total; a position beyond the total shows a full bar.
    void SetRange(int total);
    void SetPosition(int position);
    // The percentage number left of the "%" label.
    void SetPercentText(const std::string& text);

  protected:
    ProgressWindowBase(const DialogTemplate& tmpl, Dialog* parent, TimerService* timers);

  private:
    int m_Total = 0;
};

class Load_Progress : public ProgressWindowBase {
  public:
    Load_Progress(Dialog* parent, TimerService* timers);
};

class Update_Progress : public ProgressWindowBase {
  public:
    Update_Progress(Dialog* parent, TimerService* timers);
};

}  // namespace orv
