// The drop-down list (a combo box without an edit field) is drawn by its window, so that an entry
// too long for the closed box shows its beginning and an ellipsis, as on the other backend,
// instead of being cut anywhere by the box's edge. The opened list's entries follow the same rule.
#pragma once

#include "platform/win32/windows_headers.h"

namespace orv {

// Sets the heights of the closed box and of the opened list's entries from the combo box's font,
// as the system gives a combo box it draws itself.
void SetDropListItemHeights(HWND combo);

// Draws the entry of a WM_DRAWITEM of a drop-down list: the closed box's field or an entry of the
// opened list.
void DrawDropListItem(const DRAWITEMSTRUCT& item);

}  // namespace orv
