// The dialog's scale of the programs' 96-DPI pixel figures, from its font's base units.
#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/pixel_scale.h"

namespace orv {

// The ratio of the dialog font's base units at the window's DPI to the same face and point size
// at 96 DPI; no scale when the dialog has no font to measure.
PixelScale MeasureDialogScale(HWND dialog, int fontPoints);

}  // namespace orv
