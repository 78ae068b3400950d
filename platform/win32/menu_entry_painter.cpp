#include "platform/win32/menu_entry_painter.h"

#include <algorithm>

#include "platform/win32/glyph_fallback.h"

namespace orv {

namespace {

using MetricsForDpi = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
using DpiOfWindow = UINT(WINAPI*)(HWND);

// The system's menu font at `window`'s DPI where the system tells it per window (Windows 10
// 1607 and later), else at the system's DPI; null when it cannot be had. The caller owns it.
HFONT CreateMenuFont(HWND window) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    HMODULE user = GetModuleHandleW(L"user32.dll");
    const auto forDpi = reinterpret_cast<MetricsForDpi>(
        reinterpret_cast<void*>(GetProcAddress(user, "SystemParametersInfoForDpi")));
    const auto dpiOf = reinterpret_cast<DpiOfWindow>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")));
    const UINT dpi = dpiOf != nullptr && window != nullptr ? dpiOf(window) : 0;
    const bool read =
        forDpi != nullptr && dpi != 0
            ? forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi) != 0
            : SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != 0;
    return read ? CreateFontIndirectW(&metrics.lfMenuFont) : nullptr;
}

// Room left of the text for the check mark, as the system's entries keep it, and right of it.
int TextIndent() {
    return GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) * 2;
}

}  // namespace

HFONT CreateMenuEntryFont(HWND window, const std::wstring& text) {
    return FontForText(CreateMenuFont(window), text);
}

void AppendMenuEntry(HWND window, HMENU menu, UINT id, const std::wstring& text) {
    HFONT menuFont = CreateMenuFont(window);
    const bool drawnBySystem = menuFont == nullptr || FontHasGlyphs(menuFont, text);
    if (menuFont != nullptr) {
        DeleteObject(menuFont);
    }
    std::wstring kept = text;
    MENUITEMINFOW entry{};
    entry.cbSize = sizeof entry;
    // The text stays with an entry the window draws, for whoever reads the menu.
    entry.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
    entry.fType = drawnBySystem ? MFT_STRING : MFT_OWNERDRAW;
    entry.wID = id;
    entry.dwTypeData = kept.data();
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &entry);
}

void MeasureMenuEntry(HWND window, MEASUREITEMSTRUCT& item, const std::wstring& text) {
    HFONT font = CreateMenuEntryFont(window, text);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    RECT extent{};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent,
              DT_SINGLELINE | DT_CALCRECT);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (previous != nullptr) {
        SelectObject(dc, previous);
    }
    ReleaseDC(nullptr, dc);
    if (font != nullptr) {
        DeleteObject(font);
    }
    item.itemWidth = static_cast<UINT>(2 * TextIndent() + extent.right - extent.left);
    item.itemHeight = static_cast<UINT>(std::max<int>(
        metrics.tmHeight + metrics.tmExternalLeading + 2 * GetSystemMetrics(SM_CYEDGE),
        GetSystemMetrics(SM_CYMENUSIZE)));
}

void DrawMenuEntry(HWND window, const DRAWITEMSTRUCT& item, const std::wstring& text) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool greyed = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    HFONT font = CreateMenuEntryFont(window, text);
    const HGDIOBJ previous = font != nullptr ? SelectObject(item.hDC, font) : nullptr;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(greyed     ? COLOR_GRAYTEXT
                                       : selected ? COLOR_HIGHLIGHTTEXT
                                                  : COLOR_MENUTEXT));
    RECT area = item.rcItem;
    area.left += TextIndent();
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if ((item.itemState & ODS_NOACCEL) != 0) {
        format |= DT_HIDEPREFIX;
    }
    DrawTextW(item.hDC, text.c_str(), static_cast<int>(text.size()), &area, format);
    if (previous != nullptr) {
        SelectObject(item.hDC, previous);
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
}

}  // namespace orv
