// A window's title whose characters the system's caption font lacks (Hangul in "Tembrik 정보"):
// where the system draws title bars itself (no desktop composition: older systems, Wine), the
// window draws the title's text again over the system's, in a font of the caption font's size
// whose face has those glyphs (platform/win32/glyph_fallback). With composition the system draws
// the title with its own font links.
#pragma once

#include "platform/win32/windows_headers.h"

#include <string>

namespace orv {

// The font the title `text` of `window` is drawn in: the caption font where it has the text's
// glyphs or the system draws the title, else the caption font's size in a face that has them.
// The caller owns it.
HFONT CreateCaptionFont(HWND window, const std::wstring& text);

// Lets top-level `window` draw its title where the caption font lacks its glyphs.
void DrawTitleWithFallback(HWND window);

}  // namespace orv
