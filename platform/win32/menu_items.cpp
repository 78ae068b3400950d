#include "platform/win32/menu_items.h"

#include <iterator>

namespace orv {

std::vector<MenuItem> MenuItems(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = static_cast<UINT>(std::size(text));
        if (GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) == 0 ||
            (item.fType & MFT_SEPARATOR) != 0) {
            continue;
        }
        items.push_back({item.wID, item.fType, item.fState, text});
    }
    return items;
}

}  // namespace orv
