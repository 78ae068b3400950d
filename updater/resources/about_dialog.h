// Dialog 100: the About box of the updater.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

namespace tembrik_about {
constexpr int kDialogId = 100;
constexpr int kOkButton = 1;
}  // namespace tembrik_about

extern const DialogTemplate kTembrikAboutTemplate;

}  // namespace orv
