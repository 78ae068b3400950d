// A combo box's tooltip stays away while its list is dropped, where it would cover the entries,
// and comes back when the list closes: read from the dialog's tooltip window.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

#include "base/win32_text.h"
#include "platform/tests/window/test_dialog.h"
#include "platform/win32/windows_headers.h"

namespace orv::test {
namespace {

// The tooltip window that `dialog` owns.
HWND ToolTipsOf(HWND dialog) {
    struct Search {
        HWND owner;
        HWND found;
    } search{dialog, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == s->owner) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The text of the control's tool, or nothing when it has none.
std::optional<std::string> ToolText(HWND dialog, HWND control) {
    HWND tips = ToolTipsOf(dialog);
    if (tips == nullptr) {
        return std::nullopt;
    }
    wchar_t text[256] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = dialog;
    tool.uFlags = TTF_IDISHWND;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    if (SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) == 0) {
        return std::nullopt;
    }
    tool.lpszText = text;
    SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    return NarrowToUtf8(text, wcslen(text));
}

TEST(ComboToolTip, HidesWhileTheListIsDroppedAndReturnsWithItsLatestText) {
    for (const int id : {static_cast<int>(kDropList), static_cast<int>(kCombo)}) {
        SCOPED_TRACE(id);
        RecordingDialog dialog;
        dialog.ShowWindow(true);
        HWND window = static_cast<HWND>(dialog.NativeHandle());
        HWND combo = GetDlgItem(window, id);
        dialog.AddString(id, "COM3");
        dialog.AddString(id, "COM4");
        dialog.SetToolTip(id, "COM3: USB serial port");
        dialog.SetToolTip(kButton, "Press it");
        ASSERT_EQ(ToolText(window, combo), "COM3: USB serial port");

        SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
        ASSERT_NE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
        EXPECT_EQ(ToolText(window, combo), std::nullopt);
        // A text set while the list is dropped waits for it to close.
        dialog.SetToolTip(id, "COM4: Bluetooth link");
        EXPECT_EQ(ToolText(window, combo), std::nullopt);
        EXPECT_EQ(ToolText(window, GetDlgItem(window, kButton)), "Press it");

        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        EXPECT_EQ(ToolText(window, combo), "COM4: Bluetooth link");
        EXPECT_EQ(dialog.GetToolTip(id), "COM4: Bluetooth link");
    }
}

}  // namespace
}  // namespace orv::test
