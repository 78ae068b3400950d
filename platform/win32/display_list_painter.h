// Paints a display list with GDI on a placeholder control.
#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/display_list.h"

namespace orv {

// Paints `list` into `dc`, whose logical coordinates are the control's own, cut at `area` (the
// control's client rectangle). The texts are in `font`, without smoothing. The device context
// comes back as it was.
void PaintDisplayList(HDC dc, const RECT& area, HFONT font, const DisplayList& list);

}  // namespace orv
