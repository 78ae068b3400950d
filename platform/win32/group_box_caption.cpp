/*
 * Takes over the painting of a group box by subclassing its window. The caption colour travels as
 * the subclass's reference data, so nothing is allocated or freed for it. Paint and print requests
 * end in the same drawing routine, and other messages go on to the control's own procedure.
 */
#include "platform/win32/group_box_caption.h"

#include <string>

namespace orv {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kCaptionIndent = 7;  // pixels from the frame's left edge, as the system indents it

void DrawGroupBox(HWND groupBox, HDC dc, COLORREF colour) {
    const int saved = SaveDC(dc);
    if (auto font = reinterpret_cast<HFONT>(SendMessageW(groupBox, WM_GETFONT, 0, 0))) {
        SelectObject(dc, font);
    }
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame{};
    GetClientRect(groupBox, &frame);
    // With a font 16 pixels high the frame starts at y = 7, about the middle of the caption.
    frame.top += metrics.tmHeight / 2 - 1;  // the frame's top line runs through the caption
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(groupBox)) + 1, L'\0');
    // The buffer had room for the terminator; shrinking to the copied count drops it, and leaves
    // an empty string when there is no caption.
    text.resize(
        static_cast<size_t>(GetWindowTextW(groupBox, text.data(), static_cast<int>(text.size()))));
    if (!text.empty()) {
        // The rectangle starts with no width, and DT_CALCRECT moves its right edge to fit the text
        // without drawing.
        RECT caption{kCaptionIndent, 0, kCaptionIndent, metrics.tmHeight};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                  DT_SINGLELINE | DT_CALCRECT);
        // One pixel wider on each side, the white patch interrupts the frame's top line around the
        // caption, so it has to be filled after DrawEdge and before the text.
        RECT behind = caption;
        InflateRect(&behind, 1, 0);
        FillRect(dc, &behind, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, IsWindowEnabled(groupBox) ? colour : GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption, DT_SINGLELINE);
    }
    RestoreDC(dc, saved);
}

LRESULT CALLBACK ColouredGroupBoxProc(HWND groupBox, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR colour) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC dc = BeginPaint(groupBox, &paint);
            DrawGroupBox(groupBox, dc, static_cast<COLORREF>(colour));
            EndPaint(groupBox, &paint);
            return 0;
        }
        case WM_PRINTCLIENT:
            DrawGroupBox(groupBox, reinterpret_cast<HDC>(wParam), static_cast<COLORREF>(colour));
            return 0;
        case WM_NCDESTROY:
            // The subclass must be removed before the window is gone; the message still goes on to
            // the control for its own cleanup.
            RemoveWindowSubclass(groupBox, ColouredGroupBoxProc, kSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(groupBox, message, wParam, lParam);
}

}  // namespace

void ColourGroupBoxCaption(HWND groupBox, COLORREF colour) {
    // Calling this again with the same procedure and id only replaces the stored colour, so a
    // caption can be recoloured at any time. The repaint makes the change visible at once.
    SetWindowSubclass(groupBox, ColouredGroupBoxProc, kSubclassId, colour);
    InvalidateRect(groupBox, nullptr, TRUE);
}

}  // namespace orv
