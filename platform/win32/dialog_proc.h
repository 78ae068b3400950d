// The dialog procedure of every Dialog window: commands and selection changes to the handlers,
// white background and text colours, the painted lamps and bitmap, posted tasks, close requests,
// the wait cursor and the tooltips of list entries.
#pragma once

#include "platform/win32/windows_headers.h"

namespace orv {

// The message that runs one task of the dialog's post box.
constexpr UINT kPostedTaskMessage = WM_APP + 1;

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// True while any window shows the wait cursor.
bool WaitCursorShown();
void CountWaitCursor(bool busy);

}  // namespace orv
