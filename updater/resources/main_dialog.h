// Dialog 102: the updater's main window, with the ids of the controls the program addresses.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

namespace tembrik_dlg {
constexpr int kDialogId = 102;

constexpr int kPortCombo = 1000;
constexpr int kConnectButton = 1001;
constexpr int kRefreshButton = 1002;
constexpr int kConnectionIndicator = 1003;  // placeholder of the connection indicator
}  // namespace tembrik_dlg

extern const DialogTemplate kTembrikDialogTemplate;

}  // namespace orv
