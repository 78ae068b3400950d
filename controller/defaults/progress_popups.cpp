/*
 * Drives the bar and the percentage text of the progress windows. The range set last is kept in
 * the base class and bounds each later position, so SetRange has to come before SetPosition; the
 * two window types only choose a template.
 */
#include "controller/defaults/progress_popups.h"

#include <algorithm>

#include "controller/resources/progress_dialogs.h"

namespace orv {

ProgressWindowBase::ProgressWindowBase(const DialogTemplate& tmpl, Dialog* parent,
                                       TimerService* timers)
    : Dialog(tmpl, {.parent = parent, .timers = timers}) {}

void ProgressWindowBase::SetRange(int total) {
    // A negative total becomes 0, as std::clamp in SetPosition needs an upper bound that is not
    // below 0.
    m_Total = std::max(total, 0);
    SetProgressRange(progress_dialog::kBar, 0, m_Total);
}

// With a total of 15, position 17 shows as 15 and -1 as 0.
void ProgressWindowBase::SetPosition(int position) {
    // An exchange may count more steps than its total: the bar stays full.
    SetProgressPos(progress_dialog::kBar, std::clamp(position, 0, m_Total));
}

void ProgressWindowBase::SetPercentText(const std::string& text) {
    SetText(progress_dialog::kPercent, text);
}

Load_Progress::Load_Progress(Dialog* parent, TimerService* timers)
    : ProgressWindowBase(kLoadProgressTemplate, parent, timers) {}

Update_Progress::Update_Progress(Dialog* parent, TimerService* timers)
    : ProgressWindowBase(kUpdateProgressTemplate, parent, timers) {}

}  // namespace orv
