// Each ControlKind and ControlStyle as a native window class and its styles.
#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/dialog_template.h"

namespace orv {

struct NativeControl {
    WORD classAtom = 0;  // a predefined dialog class, or 0 for `className`
    const wchar_t* className = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
};

NativeControl NativeControlOf(const ControlTemplate& control);

}  // namespace orv
