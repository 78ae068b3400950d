// The entries of a menu as the system holds them: id, type, state and text, separators left out.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows_headers.h"

namespace orv {

struct MenuItem {
    UINT id = 0;
    UINT type = 0;   // MFT_… flags
    UINT state = 0;  // MFS_… flags
    std::wstring text;
};

// The entries of `menu` in their order, without its separators.
std::vector<MenuItem> MenuItems(HMENU menu);

}  // namespace orv
