// Layouts of the two progress windows: "Load:" (dialog 149) and "Update:" (dialog 150). Both
// share one layout and differ only in their label.
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kLoadProgressTemplate;
extern const DialogTemplate kUpdateProgressTemplate;

namespace progress_dialog {
constexpr int kLoadTemplateId = 149;
constexpr int kUpdateTemplateId = 150;
constexpr int kBar = 1110;
constexpr int kPercent = 1111;
constexpr int kPercentSign = 1112;
}  // namespace progress_dialog

}  // namespace orv
