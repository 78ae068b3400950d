// After the dialog manager made the controls: each template entry's window by id, radio button
// groups, edit limits, first entries of lists, pictures, progress ranges and the default button.
#pragma once

#include <map>
#include <span>

#include "platform/win32/dialog_state.h"

namespace orv {

std::map<int, Control> SetUpControls(HWND dialog, std::span<const ControlTemplate> controls);

}  // namespace orv
