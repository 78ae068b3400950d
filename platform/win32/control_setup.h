// After the dialog manager made the controls: each template entry's window by id, radio button
// groups, edit limits, first entries of lists, pictures, progress ranges and the default button.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "platform/win32/dialog_state.h"

namespace orv {

struct SetUpResult {
    std::map<int, Control> byId;
    std::vector<ControlPlace> places;
};

SetUpResult SetUpControls(HWND dialog, std::span<const ControlTemplate> controls);

}  // namespace orv
