/*
 * Lays a dialog out again at a new DPI, taking the controls' places from the template instead of
 * their current pixels, so that rounding does not add up over repeated changes. LayOutForDpi makes
 * and measures the font, derives the new scale, moves the controls and gives them the font, and
 * then sizes the window. It calls itself for each child page, which has its own state, font and
 * scale.
 */
#include "platform/win32/dpi_layout.h"

#include <vector>

#include "platform/win32/dialog_proc.h"
#include "platform/win32/dialog_scale.h"
#include "platform/win32/glyph_fallback.h"
#include "platform/win32/tool_tips.h"

namespace orv {

namespace {

// The child windows that are dialogs of ours (pages), not controls.
std::vector<DialogState*> Pages(HWND window) {
    std::vector<DialogState*> pages;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (DialogState* page = StateOfWindow(child)) {
            pages.push_back(page);
        }
    }
    return pages;
}

void PlaceWindow(const DialogState& state, const PixelScale& before, const DialogUnits& units,
                 const RECT* suggested) {
    HWND window = state.window;
    if (state.IsChild()) {
        // A page keeps its place beside its parent's controls: the 96-DPI figures of its place
        // at the new scale.
        RECT r{};
        // The rectangle comes in screen coordinates, but MoveWindow places a child in its parent's
        // client coordinates, hence the mapping.
        GetWindowRect(window, &r);
        MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        // A page at x = 150 under a scale of 1.5 stands for 100 at 96 DPI and goes to 200 under a
        // scale of 2.
        const Rect place = state.scale.ToWindow(
            before.ToLayout({r.left, r.top, r.right - r.left, r.bottom - r.top}));
        MoveWindow(window, place.x, place.y, place.width, place.height, FALSE);
        return;
    }
    // The template's size is that of the client area. Adding the frame moves the left and top
    // edges below zero, so the outer size is the difference of the edges.
    RECT outer{0, 0, units.X(state.templateWidth), units.Y(state.templateHeight)};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    RECT frame{};
    GetWindowRect(window, &frame);
    // Only the position is taken from the suggested rectangle; the size follows the measured font,
    // so that the controls fit.
    const POINT at = suggested != nullptr ? POINT{suggested->left, suggested->top}
                                          : POINT{frame.left, frame.top};
    SetWindowPos(window, nullptr, at.x, at.y, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void LayOutForDpi(DialogState& state, int dpi, const RECT* suggested) {
    HWND window = state.window;
    if (window == nullptr || dpi <= 0) {
        return;
    }
    // The state is not touched until the font exists and has usable units, so a failure leaves the
    // dialog in its present layout.
    HFONT font = CreateDialogFont(window, state.fontPoints, dpi);
    const DialogUnits units = MeasureFontUnits(window, font);
    if (font == nullptr || units.charWidth <= 0 || units.charHeight <= 0) {
        if (font != nullptr) {
            DeleteObject(font);
        }
        return;
    }
    // Kept for PlaceWindow, which needs the old scale to turn a page's present pixels back into
    // 96-DPI figures.
    const PixelScale before = state.scale;
    state.scale = ScaleFrom96(window, state.fontPoints, units);
    for (const ControlPlace& place : state.places) {
        const Rect r = units.ToPixels(place.x, place.y, place.width, place.height);
        MoveWindow(place.hwnd, r.x, r.y, r.width, r.height, FALSE);
        // A control with a font of the program's own keeps it.
        if (state.fonts.count(GetDlgCtrlID(place.hwnd)) == 0) {
            SendMessageW(place.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        }
    }
    // The previous font may go only now that the loop has moved the controls off it.
    if (state.dpiFont != nullptr) {
        DeleteObject(state.dpiFont);
    }
    state.dpiFont = font;  // WM_GETFONT answers it from now on
    // This asks the dialog for its font, so it must follow the assignment above. It also replaces
    // fallback fonts of the old size, which the loop has just taken off their controls.
    FitFontsToTexts(state);
    PlaceWindow(state, before, units, suggested);
    for (const auto& [slot, lamp] : state.lamps) {
        SetLampToolTip(state, slot, lamp);
    }
    for (DialogState* page : Pages(window)) {
        LayOutForDpi(*page, dpi, nullptr);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace orv
