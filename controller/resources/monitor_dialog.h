// Layout of the monitor window (dialog 160): the signal strip chart and the sky view, each a
// placeholder that shows a display list, under a title.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kMonitorDialogTemplate;

namespace monitor_dlg {
constexpr int kTemplateId = 160;
constexpr int kSignalChart = 1601;
constexpr int kSkyView = 1602;
}  // namespace monitor_dlg

}  // namespace orv
