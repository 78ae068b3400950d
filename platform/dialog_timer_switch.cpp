// Dialog::TimerSwitch, the same on every backend: it only starts and stops the window's timer.
#include "platform/dialog.h"

namespace orv {

std::function<void(bool on)> Dialog::TimerSwitch(int id, int periodMs) {
    return [this, id, periodMs](bool on) {
        if (on) {
            SetTimer(id, periodMs);
        } else {
            KillTimer(id);
        }
    };
}

}  // namespace orv
