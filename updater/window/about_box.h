// The About box (dialog 100): caption, program icon, version text and "확인".
#pragma once

#include "platform/about_box.h"
#include "updater/resources/about_dialog.h"

namespace orv {

class CAboutDlg : public AboutBox {
  public:
    explicit CAboutDlg(Dialog* parent)
        : AboutBox(kTembrikAboutTemplate, tembrik_about::kOkButton, parent) {}
};

}  // namespace orv
