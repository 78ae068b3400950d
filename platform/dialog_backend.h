// What the Dialog members every backend shares (platform/dialog_common.cpp) ask of the backend.
// The shared part is compiled against this header alone; each backend's library defines these
// functions for its own DialogState and Control (platform/qt/dialog_backend.cpp,
// platform/win32/dialog_backend.cpp), and the linker joins the two.
#pragma once

#include <functional>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_state_common.h"

namespace orv {

struct Control;  // a backend's entry of one control

// The part of the dialog's state that every backend keeps (its timers are reached through it).
const DialogStateCommon& CommonState(const Dialog& dialog);

// The control of `id`, or nullptr for an unknown id or a window that is gone.
const Control* FindControl(const Dialog& dialog, int id);

// Entries of a combo or list box; on other controls 0, -1 and nothing.
int ItemCount(const Control& control);
int SelectedItem(const Control& control);
void SelectItem(const Control& control, int index);  // out of range clears the selection

// The work areas of the system's screens (platform/screen_work_areas.h).
std::vector<Rect> SystemWorkAreas();

// Runs `place`, which moves top-level `dialog` by its frame, once the frame is known: at once,
// or when the window shows, in place of an earlier one (a place the program gives meanwhile
// drops it).
void WhenFrameKnown(Dialog& dialog, std::function<void()> place);

}  // namespace orv
