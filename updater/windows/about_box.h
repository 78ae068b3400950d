// The About box (dialog 100): caption, program icon, version text and "확인".
#pragma once

#include "platform/dialog.h"

namespace orv {

class CAboutDlg : public Dialog {
  public:
    explicit CAboutDlg(Dialog* parent);

  protected:
    void OnCommand(int id) override;
};

}  // namespace orv
