// The Qt side of the seam the shared Dialog members use (platform/dialog_backend.h).
#include "platform/dialog_backend.h"

#include "platform/dialog_events.h"
#include "platform/qt/dialog_state.h"

namespace orv {

const DialogStateCommon& CommonState(const Dialog& dialog) {
    return DialogEvents::State(dialog);
}

const Control* FindControl(const Dialog& dialog, int id) {
    return DialogEvents::State(dialog).Find(id);
}

}  // namespace orv
