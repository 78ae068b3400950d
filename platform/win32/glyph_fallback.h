// Texts with characters the dialog font lacks (full-width forms, Hangul): such a control is given
// a font of the same size and weight in a face that has a glyph for each of its characters, so
// that no character is drawn as a missing-glyph box where the system links no font for it.
#pragma once

#include "platform/win32/windows_headers.h"

#include <string>

#include "platform/win32/dialog_state.h"

namespace orv {

// Whether `font` has a glyph for every character of `text` that takes one (control characters
// take none); a font that cannot be measured has none.
bool FontHasGlyphs(HFONT font, const std::wstring& text);

// A font like `font` (its height, weight and style) in the first installed face that has a glyph
// for every character of `text`: the faces that carry Hangul and full-width forms on Windows and
// on Linux first, then any installed face (the face found is remembered per set of characters).
// Null when no face has them all. The caller owns it.
HFONT CreateFallbackFont(HFONT font, const std::wstring& text);

// `font` (taken over) where it has a glyph for every character of `text` or no face has them
// all, else the fallback font (CreateFallbackFont) in its place. The caller owns the result.
HFONT FontForText(HFONT font, const std::wstring& text);

// Gives `control` the font its text needs: its own font (the program's or the dialog's) when
// that has every glyph, else a fallback font kept in `state` until the text or font changes.
void FitFontToText(DialogState& state, HWND control);

// The same for every control of the dialog.
void FitFontsToTexts(DialogState& state);

}  // namespace orv
