// Paints a dialog's client content that is no control: the background bitmap and the lamps.
#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/win32/dialog_state.h"

namespace orv {

// Paints into `dc`, whose origin lies at `origin` of the dialog's client area (a control that
// lies over lamps paints the part under it).
void PaintClientContent(const DialogState& state, HDC dc, POINT origin);

}  // namespace orv
