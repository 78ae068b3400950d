// The window menu under the right mouse button. The program's commands of the window menu are
// entries of the window's system menu (AddWindowMenuCommand), which opens from the title bar; a
// right click in the window (on its background or on a control that leaves the click to its
// window, as labels, frames and buttons do) opens the same entries at the mouse, with their
// texts and states, and the chosen one runs as from the system menu.
#pragma once

#include "platform/win32/windows_headers.h"

namespace orv {

// The ids of the program's entries of a system menu: from the first command up to the system's
// own commands (0xF000 and up, SC_SIZE and its neighbours).
constexpr UINT kFirstWindowMenuCommand = 0x0100;
constexpr UINT kFirstSystemCommand = SC_SIZE;

// Makes a right click in the top-level window `root` open its program entries at the mouse.
// Calling it again for the same window changes nothing.
void OpenWindowMenuOnRightClick(HWND root);

}  // namespace orv
