// The Dialog members that read the same on every backend. Compiled into each backend's library
// against that backend's DialogState and control operations: the build names the backend's
// dialog_backend.h in ORV_BACKEND_DIALOG.
#include "platform/dialog.h"
#include "platform/dialog_events.h"

#include ORV_BACKEND_DIALOG

namespace orv {

// The reference converts from Dialog::Impl, so each backend's Impl must be DialogState or derive
// from it; friendship with Dialog opens the private m_Impl.
DialogState& DialogEvents::State(Dialog& dialog) {
    return *dialog.m_Impl;
}
const DialogState& DialogEvents::State(const Dialog& dialog) {
    return *dialog.m_Impl;
}

const Control* DialogState::Find(int id) const {
    // Without a window every id counts as unknown, even one still in the map, so GetCount gives 0,
    // GetCurSel gives -1 and SetCurSel does nothing.
    if (window == nullptr) {
        return nullptr;
    }
    const auto it = controls.find(id);
    return it != controls.end() ? &it->second : nullptr;
}

int Dialog::TemplateId() const {
    return m_Impl->templateId;
}

const Lamp* Dialog::GetLamp(int slot) const {
    const auto it = m_Impl->lamps.find(slot);
    return it != m_Impl->lamps.end() ? &it->second : nullptr;
}

void Dialog::SetTimer(int id, int periodMs) {
    // StartTimers must have run first: until then the timers pointer is null.
    m_Impl->timers->SetTimer(id, periodMs);
}

void Dialog::KillTimer(int id) {
    m_Impl->timers->KillTimer(id);
}

bool Dialog::IsTimerRunning(int id) const {
    return m_Impl->timers->IsTimerRunning(id);
}

int Dialog::GetCount(int id) const {
    const Control* c = m_Impl->Find(id);
    return c != nullptr ? ItemCount(*c) : 0;
}

int Dialog::GetCurSel(int id) const {
    const Control* c = m_Impl->Find(id);
    return c != nullptr ? SelectedItem(*c) : -1;
}

void Dialog::SetCurSel(int id, int index) {
    if (const Control* c = m_Impl->Find(id)) {
        SelectItem(*c, index);
    }
}

std::function<void(bool on)> Dialog::TimerSwitch(int id, int periodMs) {
    // The switch holds the raw this pointer but copies of id and periodMs, so calling it after the
    // dialog is destroyed is undefined.
    return [this, id, periodMs](bool on) {
        if (on) {
            SetTimer(id, periodMs);
        } else {
            KillTimer(id);
        }
    };
}

}  // namespace orv
