// The dialog font's base units and the dialog's scale of the programs' 96-DPI pixel figures.
#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/dialog_units.h"
#include "platform/pixel_scale.h"

namespace orv {

// The dialog's font in its face at `points` for `dpi`; null when the dialog has none. The caller
// deletes it.
HFONT CreateDialogFont(HWND dialog, int points, int dpi);

// The base units of `font`; none when it cannot be measured.
DialogUnits MeasureFontUnits(HWND dialog, HFONT font);

// The ratio of `units` (the dialog font's at the window's DPI) to those of the same face and
// point size at 96 DPI; no scale when the dialog has no font to measure.
PixelScale ScaleFrom96(HWND dialog, int fontPoints, const DialogUnits& units);

// The scale of the dialog as the dialog manager made it, in its own font.
PixelScale MeasureDialogScale(HWND dialog, int fontPoints);

}  // namespace orv
