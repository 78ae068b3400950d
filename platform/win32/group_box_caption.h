// Group boxes with a caption colour of their own. The themed common controls draw a group box's
// caption in the theme's colour whatever the dialog answers to WM_CTLCOLORSTATIC, so such a group
// box is drawn here instead: the etched frame, and the caption in its colour on white.
#pragma once

#include "platform/win32/windows_headers.h"

namespace orv {

// From now on `groupBox` draws its caption in `colour` (grey while it is disabled).
void ColourGroupBoxCaption(HWND groupBox, COLORREF colour);

}  // namespace orv
