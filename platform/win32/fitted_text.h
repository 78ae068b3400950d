// A one-line text fitted into a width as the device context paints it (platform/text_fit's rule):
// what lamps and the closed drop-down list show of a text too long for them.
#pragma once

#include <string>

#include "platform/win32/windows_headers.h"

namespace orv {

// `text` (UTF-8) as UTF-16, cut at its end with an ellipsis where it is wider than `room` pixels
// in the font selected into `dc`.
std::wstring FittedText(HDC dc, const std::string& text, int room);

}  // namespace orv
