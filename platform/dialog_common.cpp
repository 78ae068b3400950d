// The Dialog members that read the same on every backend, written against the seam of
// platform/dialog_backend.h that each backend implements.
#include "platform/dialog.h"

#include "platform/dialog_backend.h"
#include "platform/pixel_scale.h"

namespace orv {

int Dialog::TemplateId() const {
    return CommonState(*this).templateId;
}

PixelScale Dialog::LayoutScale() const {
    return CommonState(*this).scale;
}

Rect Dialog::ControlLayoutRect(int id) const {
    return LayoutScale().ToLayout(ControlRect(id));
}

const Lamp* Dialog::GetLamp(int slot) const {
    const auto& lamps = CommonState(*this).lamps;
    const auto it = lamps.find(slot);
    return it != lamps.end() ? &it->second : nullptr;
}

void Dialog::SetTimer(int id, int periodMs) {
    CommonState(*this).timers->SetTimer(id, periodMs);
}

void Dialog::KillTimer(int id) {
    CommonState(*this).timers->KillTimer(id);
}

bool Dialog::IsTimerRunning(int id) const {
    return CommonState(*this).timers->IsTimerRunning(id);
}

int Dialog::GetCount(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? ItemCount(*c) : 0;
}

int Dialog::GetCurSel(int id) const {
    const Control* c = FindControl(*this, id);
    return c != nullptr ? SelectedItem(*c) : -1;
}

void Dialog::SetCurSel(int id, int index) {
    if (const Control* c = FindControl(*this, id)) {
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
