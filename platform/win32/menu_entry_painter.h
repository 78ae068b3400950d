// Window menu entries whose texts hold characters the system's menu font lacks (Hangul in
// "Orvanel 정보(&A)..."): such an entry keeps its text but is drawn by the program, in a font of
// the menu font's size whose face has those glyphs (platform/win32/glyph_fallback).
#pragma once

#include "platform/win32/windows_headers.h"

#include <string>

namespace orv {

// The font that draws entry `text` of `window`'s menu where the window draws it: the menu font
// at the window's DPI in a face that has the text's glyphs, else the menu font. The caller owns
// it.
HFONT CreateMenuEntryFont(HWND window, const std::wstring& text);

// Appends entry `id` with `text` to `window`'s menu `menu`: a plain entry where the menu font
// draws the text, else one the window draws itself (MeasureMenuEntry, DrawMenuEntry).
void AppendMenuEntry(HWND window, HMENU menu, UINT id, const std::wstring& text);

// The size of entry `text` for WM_MEASUREITEM.
void MeasureMenuEntry(HWND window, MEASUREITEMSTRUCT& item, const std::wstring& text);

// Draws entry `text` for WM_DRAWITEM: selected, greyed and keyboard-cue states as the system's
// menus show them.
void DrawMenuEntry(HWND window, const DRAWITEMSTRUCT& item, const std::wstring& text);

}  // namespace orv
