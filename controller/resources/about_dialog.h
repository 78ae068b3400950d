// Dialog 100: the About box of the controller.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

namespace about_dlg {
constexpr int kDialogId = 100;
constexpr int kOkButton = 1;
}  // namespace about_dlg

extern const DialogTemplate kAboutDialogTemplate;

}  // namespace orv
