/*
 * Paints the entries of an owner-drawn combo box, in the closed field as well as in the opened
 * list. DrawDropListItem fills the background, fetches the entry's text from the combo box,
 * shortens it to the room between the insets and draws it, with the focus rectangle last.
 * SetDropListItemHeights works from the font the combo box holds at the time of the call.
 */
#include "platform/win32/drop_list_painter.h"

#include <string>

#include "base/win32_text.h"
#include "platform/win32/fitted_text.h"

namespace orv {

namespace {

// Pixels between the field's edges and the text.
constexpr int kTextInset = 2;

std::string EntryText(HWND combo, UINT index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR || length <= 0) {
        return {};
    }
    // The reported length leaves out the terminator that CB_GETLBTEXT also writes, hence one more
    // character: a text of 4 needs a buffer of 5, and 4 are converted.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return copied == CB_ERR ? std::string()
                            : NarrowToUtf8(text.data(), static_cast<size_t>(copied));
}

}  // namespace

void SetDropListItemHeights(HWND combo) {
    HDC dc = GetDC(combo);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(combo, dc);
    // Index -1 means the closed field, and index 0 stands for all entries of a list with uniform
    // heights. A font 16 pixels high gives a field of 18 and entries of 16.
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), metrics.tmHeight + 2);
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, metrics.tmHeight);
}

void DrawDropListItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The item is -1 when there is no entry to draw, as in an empty combo box; the background and
    // focus are still painted then.
    if (item.itemID != static_cast<UINT>(-1)) {
        // Disabled is tested first, so an entry both disabled and selected gets grey text on the
        // highlight colour.
        const int colour = (item.itemState & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT
                           : selected                           ? COLOR_HIGHLIGHTTEXT
                                                                : COLOR_WINDOWTEXT;
        RECT area = item.rcItem;
        area.left += kTextInset;
        area.right -= kTextInset;
        const std::wstring text =
            FittedText(dc, EntryText(item.hwndItem, item.itemID), area.right - area.left);
        SetTextColor(dc, GetSysColor(colour));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // DrawFocusRect inverts pixels, so a second call on the same spot would erase it; the fill
    // above gives it a fresh background on each draw.
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(dc, &item.rcItem);
    }
}

}  // namespace orv
