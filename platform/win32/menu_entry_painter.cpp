#include "platform/win32/menu_entry_painter.h"

#include <algorithm>

#include "platform/win32/glyph_fallback.h"

namespace orv {

namespace {

// The system's menu font, at the system's DPI; null when it cannot be had. The caller owns it.
HFONT CreateMenuFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        return nullptr;
    }
    return CreateFontIndirectW(&metrics.lfMenuFont);
}

// Room left of the text for the check mark, as the system's entries keep it, and right of it.
int TextIndent() {
    return GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) * 2;
}

}  // namespace

HFONT CreateMenuEntryFont(const std::wstring& text) {
    HFONT menuFont = CreateMenuFont();
    if (FontHasGlyphs(menuFont, text)) {
        return menuFont;
    }
    HFONT fallback = CreateFallbackFont(menuFont, text);
    if (fallback == nullptr) {
        return menuFont;
    }
    if (menuFont != nullptr) {
        DeleteObject(menuFont);
    }
    return fallback;
}

void AppendMenuEntry(HMENU menu, UINT id, const std::wstring& text) {
    HFONT menuFont = CreateMenuFont();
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

void MeasureMenuEntry(MEASUREITEMSTRUCT& item, const std::wstring& text) {
    HFONT font = CreateMenuEntryFont(text);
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

void DrawMenuEntry(const DRAWITEMSTRUCT& item, const std::wstring& text) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const bool greyed = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    HFONT font = CreateMenuEntryFont(text);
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
