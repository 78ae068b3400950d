// The Qt side of the seam the shared Dialog members use (platform/dialog_backend.h), and the
// window layer's way into a dialog's state (platform/dialog_events.h).
#include "platform/dialog_backend.h"

#include "platform/dialog_events.h"
#include "platform/qt/dialog_window.h"

namespace orv {

const Control* DialogState::Find(int id) const {
    return FindLiveControl(controls, window == nullptr, id);
}

DialogState& DialogEvents::State(Dialog& dialog) {
    return *dialog.m_Impl;
}
const DialogState& DialogEvents::State(const Dialog& dialog) {
    return *dialog.m_Impl;
}

DialogStateCommon& CommonState(Dialog& dialog) {
    return DialogEvents::State(dialog);
}
const DialogStateCommon& CommonState(const Dialog& dialog) {
    return DialogEvents::State(dialog);
}

const Control* FindControl(const Dialog& dialog, int id) {
    return DialogEvents::State(dialog).Find(id);
}

}  // namespace orv
