#include "platform/win32/caption_painter.h"

#include <algorithm>

#include "platform/win32/glyph_fallback.h"

namespace orv {

namespace {

constexpr UINT_PTR kCaptionSubclass = 0x4F43;  // one per window
// Marks a window that draws its title.
constexpr const wchar_t* kDrawsTitleProperty = L"OrvDrawsTitle";

using CompositionQuery = HRESULT(WINAPI*)(BOOL*);

// Whether the desktop composes the windows (then it draws title bars with its font links).
bool Composed() {
    static const bool composed = [] {
        HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        if (dwm == nullptr) {
            return false;
        }
        const auto query = reinterpret_cast<CompositionQuery>(
            reinterpret_cast<void*>(GetProcAddress(dwm, "DwmIsCompositionEnabled")));
        BOOL enabled = FALSE;
        return query != nullptr && SUCCEEDED(query(&enabled)) && enabled != FALSE;
    }();
    return composed;
}

HFONT CreateSystemCaptionFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return nullptr;
    }
    return CreateFontIndirectW(&metrics.lfCaptionFont);
}

std::wstring TitleOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

int TextWidth(HDC dc, HFONT font, const std::wstring& text) {
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    return size.cx;
}

// Draws the title's text over the system's: the band the two texts take is filled, column by
// column, with the title bar's colour above the text (a gradient stays one), then the text is
// drawn in the fallback font.
void RedrawTitle(HWND window, bool active) {
    const std::wstring title = TitleOf(window);
    HFONT system = CreateSystemCaptionFont();
    if (system == nullptr || FontHasGlyphs(system, title)) {
        if (system != nullptr) {
            DeleteObject(system);
        }
        return;
    }
    HFONT fallback = CreateFallbackFont(system, title);
    TITLEBARINFO bar{};
    bar.cbSize = sizeof bar;
    RECT frame{};
    if (fallback == nullptr || !GetTitleBarInfo(window, &bar) || !GetWindowRect(window, &frame) ||
        (bar.rgstate[0] & STATE_SYSTEM_INVISIBLE) != 0) {
        DeleteObject(system);
        if (fallback != nullptr) {
            DeleteObject(fallback);
        }
        return;
    }
    RECT caption = bar.rcTitleBar;
    OffsetRect(&caption, -frame.left, -frame.top);
    const bool hasIcon = SendMessageW(window, WM_GETICON, ICON_SMALL, 0) != 0 ||
                         SendMessageW(window, WM_GETICON, ICON_BIG, 0) != 0;
    // The title starts a pixel in from the frame, after the icon where there is one.
    POINT client{0, 0};
    ClientToScreen(window, &client);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    const int left = static_cast<int>(client.x - frame.left) + 1 +
                     (hasIcon ? GetSystemMetrics(SM_CXSMICON) + edge : 0);
    HDC dc = GetWindowDC(window);
    const int buttons = 3 * GetSystemMetrics(SM_CXSIZE);
    const int right = std::min<int>(
        caption.right - buttons,
        left + std::max(TextWidth(dc, system, title), TextWidth(dc, fallback, title)) + 2 * edge);
    for (int x = left; x < right; ++x) {
        const COLORREF colour = GetPixel(dc, x, caption.top);
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT column{x, caption.top, x + 1, caption.bottom};
        FillRect(dc, &column, brush);
        DeleteObject(brush);
    }
    const HGDIOBJ previous = SelectObject(dc, fallback);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text{left, caption.top, right, caption.bottom};
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    DeleteObject(fallback);
    DeleteObject(system);
}

LRESULT CALLBACK CaptionProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                             UINT_PTR subclass, DWORD_PTR) {
    switch (message) {
        case WM_NCPAINT:
        case WM_SETTEXT: {
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            RedrawTitle(hwnd, GetActiveWindow() == hwnd);
            return result;
        }
        case WM_NCACTIVATE: {
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            RedrawTitle(hwnd, wParam != FALSE);
            return result;
        }
        case WM_NCDESTROY:
            RemovePropW(hwnd, kDrawsTitleProperty);
            RemoveWindowSubclass(hwnd, CaptionProc, subclass);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

HFONT CreateCaptionFont(HWND window, const std::wstring& text) {
    HFONT system = CreateSystemCaptionFont();
    const bool drawnByWindow =
        window != nullptr && GetPropW(window, kDrawsTitleProperty) != nullptr;
    return drawnByWindow ? FontForText(system, text) : system;
}

void DrawTitleWithFallback(HWND window) {
    if (window != nullptr && !Composed() &&
        SetWindowSubclass(window, CaptionProc, kCaptionSubclass, 0)) {
        SetPropW(window, kDrawsTitleProperty, reinterpret_cast<HANDLE>(1));
    }
}

}  // namespace orv
