// A dialog laid out again for another DPI (WM_DPICHANGED: the window moved to a monitor of
// another scale): its font at that DPI, each control at its template place in the new dialog
// units, the window's size, and the scale of the programs' 96-DPI figures; its pages follow.
#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/win32/dialog_state.h"

namespace orv {

// `suggested` is the system's new window rectangle for a top-level window, or null.
void LayOutForDpi(DialogState& state, int dpi, const RECT* suggested);

}  // namespace orv
