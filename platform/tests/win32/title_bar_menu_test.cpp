// The right mouse button on the title bar opens the whole system menu (Restore, Move, ..., Close
// and the program's entries), as the system opens it; the program's own popup of its entries
// opens in the client area and from the keyboard (Shift+F10, the menu key) at the client area's
// top-left corner.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "platform/application.h"
#include "platform/tests/window/test_dialog.h"
#include "platform/win32/windows_headers.h"

namespace orv::test {
namespace {

// A menu that opened: whether it is the window's system menu, its entries' texts and its top-left
// corner on the screen.
struct OpenedMenu {
    bool system = false;
    std::vector<std::string> entries;
    POINT corner{-100000, -100000};
};

// Records every menu that opens for the window, closes it with Escape once it is tracked.
LRESULT CALLBACK WatchMenus(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR /*subclass*/, DWORD_PTR data) {
    auto& opened = *reinterpret_cast<std::vector<OpenedMenu>*>(data);
    if (message == WM_INITMENUPOPUP) {
        HMENU handle = reinterpret_cast<HMENU>(wParam);
        OpenedMenu menu;
        menu.system = handle == GetSystemMenu(hwnd, FALSE);
        for (int i = 0; i < GetMenuItemCount(handle); ++i) {
            wchar_t text[256] = {};
            if (GetMenuStringW(handle, static_cast<UINT>(i), text, 256, MF_BYPOSITION) > 0) {
                menu.entries.push_back(NarrowToUtf8(text, wcslen(text)));
            }
        }
        opened.push_back(menu);
    } else if (message == WM_ENTERIDLE && wParam == MSGF_MENU && !opened.empty()) {
        // The menu's own window, shown by now: where the menu opened.
        RECT shown{};
        if (GetWindowRect(reinterpret_cast<HWND>(lParam), &shown) &&
            opened.back().corner.x == -100000) {
            opened.back().corner = {shown.left, shown.top};
            PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
        }
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

// What opens when `window` receives a WM_CONTEXTMENU at `where` (screen coordinates; -1, -1 from
// the keyboard).
std::vector<OpenedMenu> ContextMenuAt(HWND window, POINT where) {
    std::vector<OpenedMenu> opened;
    constexpr UINT_PTR kWatch = 0x5442;
    SetWindowSubclass(window, WatchMenus, kWatch, reinterpret_cast<DWORD_PTR>(&opened));
    SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                 MAKELPARAM(where.x, where.y));
    RemoveWindowSubclass(window, WatchMenus, kWatch);
    return opened;
}

bool Holds(const std::vector<std::string>& entries, const std::string& text) {
    for (const std::string& entry : entries) {
        if (entry.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class TitleBarMenu : public ::testing::Test {
  protected:
    TitleBarMenu() {
        dialog.ShowWindow(true);
        AddWindowMenuCommand(dialog, "Monitor...", [] {});
        window = static_cast<HWND>(dialog.NativeHandle());
        SetWindowPos(window, HWND_TOP, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        GetWindowRect(window, &frame);
        GetClientRect(window, &client);
        MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    }

    RecordingDialog dialog;
    HWND window = nullptr;
    RECT frame{};
    RECT client{};  // on the screen
};

TEST_F(TitleBarMenu, ARightClickOnTheCaptionOpensTheWholeSystemMenu) {
    // The middle of the title bar: between the frame's top and the client area's.
    const POINT caption{(frame.left + frame.right) / 2, (frame.top + client.top) / 2};
    ASSERT_EQ(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
    const std::vector<OpenedMenu> opened = ContextMenuAt(window, caption);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].system);
    const std::string shown = ::testing::PrintToString(opened[0].entries);
    EXPECT_TRUE(Holds(opened[0].entries, "Move")) << shown;
    EXPECT_TRUE(Holds(opened[0].entries, "Close")) << shown;
    EXPECT_TRUE(Holds(opened[0].entries, "Monitor...")) << shown;
}

TEST_F(TitleBarMenu, TheClientAreaAndTheKeyboardOpenTheProgramsEntriesOnly) {
    struct Case {
        const char* from;
        POINT where;
        POINT corner;
    };
    const POINT inside{client.left + 10, client.top + 12};
    const Case cases[] = {
        {"a right click in the client area", inside, inside},
        {"Shift+F10", {-1, -1}, {client.left, client.top}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const std::vector<OpenedMenu> opened = ContextMenuAt(window, c.where);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_FALSE(opened[0].system);
        EXPECT_EQ(opened[0].entries, std::vector<std::string>{"Monitor..."});
        EXPECT_EQ(opened[0].corner.x, c.corner.x);
        EXPECT_EQ(opened[0].corner.y, c.corner.y);
    }
}

}  // namespace
}  // namespace orv::test
