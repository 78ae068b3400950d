#include "platform/win32/window_menu_popup.h"

#include <string>

#include "platform/win32/menu_items.h"

namespace orv {

namespace {

// The program's entries of `window`'s system menu, in their order, texts, ids and states kept;
// none when it has no system menu or no such entry.
HMENU ProgramEntries(HWND window) {
    HMENU system = GetSystemMenu(window, FALSE);
    if (system == nullptr) {
        return nullptr;
    }
    HMENU popup = CreatePopupMenu();
    UINT count = 0;
    for (const MenuItem& entry : MenuItems(system)) {
        if (entry.id < kFirstWindowMenuCommand || entry.id >= kFirstSystemCommand) {
            continue;
        }
        std::wstring text = entry.text;
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STATE | MIIM_STRING;
        item.wID = entry.id;
        item.fState = entry.state & (MFS_DISABLED | MFS_CHECKED);
        item.dwTypeData = text.data();
        InsertMenuItemW(popup, count++, TRUE, &item);
    }
    if (count == 0) {
        DestroyMenu(popup);
        return nullptr;
    }
    return popup;
}

// Where the menu opens for a WM_CONTEXTMENU at `where` (screen coordinates), or nothing when the
// click was outside the client area (the title bar's right click opens the whole system menu).
// From the keyboard (Shift+F10, the menu key: -1, -1) it opens at the client area's corner.
bool MenuPoint(HWND window, LPARAM where, POINT& at) {
    at = {static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    if (at.x == -1 && at.y == -1) {
        at = {0, 0};
        ClientToScreen(window, &at);
        return true;
    }
    POINT client = at;
    ScreenToClient(window, &client);
    RECT area{};
    GetClientRect(window, &area);
    return PtInRect(&area, client) != 0;
}

LRESULT CALLBACK RightClickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                UINT_PTR subclass, DWORD_PTR /*data*/) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, RightClickProc, subclass);
    } else if (POINT at{}; message == WM_CONTEXTMENU && MenuPoint(hwnd, lParam, at)) {
        if (HMENU popup = ProgramEntries(hwnd); popup != nullptr) {
            const UINT chosen = static_cast<UINT>(TrackPopupMenu(
                popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr));
            DestroyMenu(popup);
            if (chosen != 0) {
                SendMessageW(hwnd, WM_SYSCOMMAND, chosen, 0);
            }
            return 0;
        }
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void OpenWindowMenuOnRightClick(HWND root) {
    SetWindowSubclass(root, RightClickProc, 0, 0);
}

}  // namespace orv
