// Drives real dialogs in window tests the way an operator would, without Qt in the test:
// clicks, picks in combo and list boxes, typing, Enter and Escape, the event loop, and pixels of
// the painted window. Link the test with orv_window_test_main, whose main starts the Application.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/dialog.h"

namespace orv::window_test {

// Runs the pending events (posted tasks, repaints, Qt timers that are due) once.
void ProcessEvents();

// Runs events until `done` returns true or `timeoutMs` passed; returns `done`'s last result.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// A mouse click on a button, radio button or check box: a radio button becomes checked (unless
// only the program checks it), a check box toggles, and OnCommand(id) follows. Nothing happens when
// the control is disabled or hidden (or its window is disabled), as for a real click. Returns
// whether the click happened.
bool Click(Dialog& dialog, int id);

// The operator picks entry `index` of a combo or list box: it becomes the selection and
// OnSelectionChange(id) follows, also when it was already selected. Same conditions as Click.
bool Pick(Dialog& dialog, int id, int index);

// The operator types `text` (UTF-8) into edit `id`, key by key at the caret, as the edit's
// filters see typing. Same conditions as Click; returns whether the typing happened.
bool Type(Dialog& dialog, int id, const std::string& text);

// The operator pastes `text` (UTF-8) from the clipboard into edit `id` with the paste key
// (Ctrl+V), at the caret in place of the selection, as the edit's rules see a paste. Same
// conditions as Click; returns whether the paste happened.
bool Paste(Dialog& dialog, int id, const std::string& text);

// The operator clicks into edit `id` so that the caret stands before character `position` of its
// text (a line break counts as one character). Same conditions as Click.
bool PlaceCaret(Dialog& dialog, int id, int position);

enum class Key { Enter, Escape };

// Presses and releases `key` on control `id`, or on the window itself for kNoId.
void PressKey(Dialog& dialog, Key key, int id = kNoId);

// The operator presses the close button in the window's title bar.
void PressCloseButton(Dialog& dialog);

// The top-level window moves to a monitor of `dpi`, as the system tells a DPI-aware window on
// Win32 (WM_DPICHANGED, its place kept). False on Qt, which lays a window out for its screen
// itself.
bool MoveToMonitorOfDpi(Dialog& dialog, int dpi);

// The operator picks the window-menu command `text` (AddWindowMenuCommand) of `dialog`'s window:
// the system menu's entry on Win32, the context menu's on Qt. Returns whether there is one.
bool ChooseWindowMenuCommand(Dialog& dialog, const std::string& text);

// An entry of a menu as the operator sees it.
struct MenuEntry {
    std::string text;
    bool enabled = true;
    bool operator==(const MenuEntry&) const = default;
};

inline void PrintTo(const MenuEntry& entry, std::ostream* out) {
    *out << '"' << entry.text << '"' << (entry.enabled ? "" : " (disabled)");
}

// The operator clicks the right mouse button on control `id` of `dialog` (on the window's own
// background for kNoId) and, in the menu that opens, picks the entry `choose` when there is an
// enabled one of that text, or else closes the menu. Returns the menu's entries, none when no menu
// opened.
std::vector<MenuEntry> RightClick(Dialog& dialog, int id, const std::string& choose = {});

// The colour of the window's pixel at (x, y) of its client area, from a fresh rendering of the
// window and its controls.
Rgb PixelAt(Dialog& dialog, int x, int y);

// The window's client area and its controls as painted at one moment: for a check that reads
// many pixels of one state, rendered once.
struct Rendering {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row from the top

    // The colour at (x, y); black outside the window.
    Rgb At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return {};
        }
        const uint32_t pixel =
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                static_cast<uint8_t>(pixel)};
    }
};

// A fresh rendering of the window and its controls; empty when the window has none.
Rendering Render(Dialog& dialog);

// Writes a fresh rendering of the window and its controls to a PNG file; false when it could
// not be written.
bool SaveImage(Dialog& dialog, const std::string& path);

// Writes what the display shows of the window's client area to a PNG file, for screenshots to be
// looked at: on Win32 the pixels of the screen, as the system draws the controls (the window is
// shown for the moment and brought to the front, and one larger than the screen moved so that
// each piece of it lies on the screen in turn); on Qt the same as SaveImage. False when it could
// not be written.
bool SaveScreenshot(Dialog& dialog, const std::string& path);

// A text that a control of the window shows (a button's caption, a label, a group box's title),
// as the backend draws it.
struct ShownText {
    std::string text;        // UTF-8, as the control holds it
    std::u32string missing;  // its characters that the font drawing them has no glyph for
    bool fits = true;        // the whole text lies in the room the control draws it in
    std::string extent{};    // the text's size and the room, for messages
};

// The texts of the window's own controls (not those of its pages), each with its glyphs and fit.
std::vector<ShownText> ShownTexts(Dialog& dialog);

// The texts of the commands the program added to the window menu (AddWindowMenuCommand), with the
// characters that the font drawing them has no glyph for (`fits` is always true).
std::vector<ShownText> WindowMenuTexts(Dialog& dialog);

// The title of the window's top-level window with the characters that the font drawing it has no
// glyph for (on Qt the system draws titles: the application font with Qt's fallback).
ShownText WindowTitleText(Dialog& dialog);

// Character `c` drawn black on white as the control that shows `text` draws its characters, and
// the missing-glyph box of the font that draws it there (the control's, or on Qt the one its
// fallback picks), each in a square as high as the control's font. Both empty when no control of
// the window shows `text`.
struct GlyphRenderings {
    Rendering drawn;
    Rendering missingBox;
};
GlyphRenderings RenderGlyph(Dialog& dialog, const std::string& text, char32_t c);

// Runs `openBox`, which opens a modal message box (through the real prompts of the backend) and
// returns when it closed. While the box is open, what the display shows of it is written to
// `path` as a PNG file (on Qt its rendering) and its default button is pressed. Returns whether
// the file was written.
bool SaveBoxScreenshot(const std::function<void()>& openBox, const std::string& path);

}  // namespace orv::window_test
