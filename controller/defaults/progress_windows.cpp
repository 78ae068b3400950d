/*
 * Hands the range, position and percentage text straight to the window's controls. The two window
 * types differ only in the template they pass to the shared base, so a change to the base reaches
 * both.
 */
#include "controller/defaults/progress_windows.h"

#include "controller/resources/progress_dialogs.h"

namespace orv {

ProgressWindowBase::ProgressWindowBase(const DialogTemplate& tmpl, Dialog* parent,
                                       TimerService* timers)
    : Dialog(tmpl, {.parent = parent, .timers = timers}) {}

void ProgressWindowBase::SetRange(int total) {
    SetProgressRange(progress_dialog::kBar, 0, total);
}

void ProgressWindowBase::SetPosition(int position) {
    SetProgressPos(progress_dialog::kBar, position);
}

// The percentage is text worked out by the caller; moving the bar does not change it.
void ProgressWindowBase::SetPercentText(const std::string& text) {
    SetText(progress_dialog::kPercent, text);
}

Load_Progress::Load_Progress(Dialog* parent, TimerService* timers)
    : ProgressWindowBase(kLoadProgressTemplate, parent, timers) {}

Update_Progress::Update_Progress(Dialog* parent, TimerService* timers)
    : ProgressWindowBase(kUpdateProgressTemplate, parent, timers) {}

}  // namespace orv
