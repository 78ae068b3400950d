// The About box (dialog 100): caption, program icon, version text and "확인".
#pragma once

#include "controller/resources/about_dialog.h"
#include "platform/about_box.h"

namespace orv {

class CAboutDlg : public AboutBox {
  public:
    explicit CAboutDlg(Dialog* parent)
        : AboutBox(kAboutDialogTemplate, about_dlg::kOkButton, parent) {}
};

}  // namespace orv
