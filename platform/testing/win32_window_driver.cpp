// The window driver on the Win32 backend: messages posted to the real controls and run through
// the window layer's own message dispatch; pixels from a rendering of the window into a bitmap.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "base/win32_text.h"
#include "platform/testing/png_writer.h"
#include "platform/testing/window_driver.h"
#include "platform/win32/dialog_events.h"
#include "platform/win32/menu_items.h"
#include "platform/win32/message_loop.h"

namespace orv::window_test {

namespace {

// The control, when an operator could reach it: enabled (its windows too) and neither it nor a
// page holding it hidden. The top-level window itself need not be shown.
const Control* Reachable(Dialog& dialog, int id) {
    const Control* control = DialogEvents::State(dialog).Find(id);
    if (control == nullptr) {
        return nullptr;
    }
    for (HWND w = control->hwnd; w != nullptr; w = GetParent(w)) {
        const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
        if ((style & WS_DISABLED) != 0) {
            return nullptr;
        }
        if ((style & WS_CHILD) == 0) {
            break;
        }
        if ((style & WS_VISIBLE) == 0) {
            return nullptr;
        }
    }
    return control;
}

// Runs the messages that are there now (posted ones, input, due timers, repaints).
void RunPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        DispatchOne(message);
    }
}

// The edit window typing goes to: the edit, or the field of a combo box.
HWND TypingTarget(const Control& control) {
    if (control.kind == ControlKind::ComboBox) {
        COMBOBOXINFO combo{};
        combo.cbSize = sizeof combo;
        return GetComboBoxInfo(control.hwnd, &combo) ? combo.hwndItem : nullptr;
    }
    return control.kind == ControlKind::Edit ? control.hwnd : nullptr;
}

// Puts `text` on the clipboard as Unicode text; false when the clipboard could not be had.
bool SetClipboardText(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) {
        return false;
    }
    EmptyClipboard();
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool placed = false;
    if (memory != nullptr) {
        if (void* target = GlobalLock(memory)) {
            std::memcpy(target, text.c_str(), bytes);
            GlobalUnlock(memory);
            placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!placed) {
            GlobalFree(memory);  // the clipboard owns it only once it took it
        }
    }
    CloseClipboard();
    return placed;
}

// Draws the window and its visible children, bottom of the Z order first, into `dc`, whose
// origin is the window's client origin for a top-level window and its top-left corner for a
// child. Each child draws into a bitmap of its own with its own origin, laid over what lies
// beneath it: controls cut their painting at their client rectangle in device coordinates, which
// a shifted origin would move.
void PaintInto(HWND window, HDC dc, bool clientOnly) {
    const UINT parts = PRF_CLIENT | PRF_ERASEBKGND | (clientOnly ? 0 : PRF_NONCLIENT);
    if (StateOfWindow(window) != nullptr) {
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    } else {
        SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), parts);
    }
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((GetWindowLongPtrW(*it, GWL_STYLE) & WS_VISIBLE) == 0) {
            continue;
        }
        RECT r;
        GetWindowRect(*it, &r);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
        const int width = r.right - r.left;
        const int height = r.bottom - r.top;
        if (width <= 0 || height <= 0) {
            continue;
        }
        HDC childDc = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(childDc, bitmap);
        BitBlt(childDc, 0, 0, width, height, dc, r.left, r.top, SRCCOPY);
        PaintInto(*it, childDc, false);
        BitBlt(dc, r.left, r.top, width, height, childDc, 0, 0, SRCCOPY);
        SelectObject(childDc, old);
        DeleteObject(bitmap);
        DeleteDC(childDc);
    }
}

}  // namespace

Rendering Render(Dialog& dialog) {
    Rendering image;
    HWND window = DialogEvents::State(dialog).window;
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client) || client.right <= 0 ||
        client.bottom <= 0) {
        return image;
    }
    image.width = client.right;
    image.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        PaintInto(window, dc, true);
        GdiFlush();
        const auto* first = static_cast<const uint32_t*>(bits);
        image.pixels.assign(first, first + static_cast<size_t>(image.width) * image.height);
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return image;
}

void ProcessEvents() {
    RunPending();
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    while (!done()) {
        if (GetTickCount64() >= deadline) {
            return done();
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        RunPending();
    }
    return true;
}

bool Click(Dialog& dialog, int id) {
    const Control* control = Reachable(dialog, id);
    if (control == nullptr ||
        (control->kind != ControlKind::PushButton &&
         control->kind != ControlKind::DefaultPushButton &&
         control->kind != ControlKind::RadioButton && control->kind != ControlKind::CheckBox)) {
        return false;
    }
    SendMessageW(control->hwnd, BM_CLICK, 0, 0);
    return true;
}

bool ChooseWindowMenuCommand(Dialog& dialog, const std::string& text) {
    HWND hwnd = static_cast<HWND>(dialog.NativeHandle());
    HWND root = hwnd != nullptr ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    HMENU menu = root != nullptr ? GetSystemMenu(root, FALSE) : nullptr;
    if (menu == nullptr) {
        return false;
    }
    const std::wstring wanted = WidenUtf8(text);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t entry[256] = {};
        if (GetMenuStringW(menu, static_cast<UINT>(i), entry, 256, MF_BYPOSITION) > 0 &&
            wanted == entry) {
            SendMessageW(root, WM_SYSCOMMAND, GetMenuItemID(menu, i), 0);
            return true;
        }
    }
    return false;
}

namespace {

// What the right click's menu showed, and the entry to pick in it.
struct MenuWatch {
    std::wstring choose;
    std::vector<MenuEntry> entries;
};

// Sees the menu as its owner's WM_INITMENUPOPUP announces it, reads its entries and answers it
// with the keys an operator would press: Down to the entry and Enter, or Escape.
LRESULT CALLBACK MenuWatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR /*subclass*/, DWORD_PTR data) {
    if (message == WM_INITMENUPOPUP) {
        auto* watch = reinterpret_cast<MenuWatch*>(data);
        HMENU menu = reinterpret_cast<HMENU>(wParam);
        int downs = 0;
        int seen = 0;
        for (const MenuItem& item : MenuItems(menu)) {
            const bool enabled = (item.state & MFS_DISABLED) == 0;
            watch->entries.push_back({NarrowToUtf8(item.text.c_str(), item.text.size()), enabled});
            ++seen;
            if (downs == 0 && enabled && watch->choose == item.text) {
                downs = seen;
            }
        }
        for (int i = 0; i < downs; ++i) {
            PostMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 1);
        }
        PostMessageW(hwnd, WM_KEYDOWN, downs > 0 ? VK_RETURN : VK_ESCAPE, 1);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

std::vector<MenuEntry> RightClick(Dialog& dialog, int id, const std::string& choose) {
    const Control* control = id == kNoId ? nullptr : Reachable(dialog, id);
    HWND target = id == kNoId          ? static_cast<HWND>(dialog.NativeHandle())
                  : control != nullptr ? control->hwnd
                                       : nullptr;
    HWND root = target != nullptr ? GetAncestor(target, GA_ROOT) : nullptr;
    if (root == nullptr) {
        return {};
    }
    MenuWatch watch{WidenUtf8(choose), {}};
    constexpr UINT_PTR kWatchId = 0x4D57;
    SetWindowSubclass(root, MenuWatchProc, kWatchId, reinterpret_cast<DWORD_PTR>(&watch));
    RECT area{};
    GetClientRect(target, &area);
    const LPARAM centre = MAKELPARAM(area.right / 2, area.bottom / 2);
    SendMessageW(target, WM_RBUTTONDOWN, MK_RBUTTON, centre);
    SendMessageW(target, WM_RBUTTONUP, 0, centre);
    RemoveWindowSubclass(root, MenuWatchProc, kWatchId);
    return watch.entries;
}

bool PlaceCaret(Dialog& dialog, int id, int position) {
    const Control* control = Reachable(dialog, id);
    if (control == nullptr || control->kind != ControlKind::Edit || position < 0) {
        return false;
    }
    // The edit holds a line break as "\r\n": two characters there, one for the operator.
    const std::wstring text = [hwnd = control->hwnd] {
        std::wstring buffer(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
        buffer.resize(static_cast<size_t>(
            GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()))));
        return buffer;
    }();
    size_t index = 0;
    for (int seen = 0; seen < position && index < text.size(); ++seen) {
        index += text.compare(index, 2, L"\r\n") == 0 ? 2 : 1;
    }
    SendMessageW(control->hwnd, EM_SETSEL, index, static_cast<LPARAM>(index));
    return true;
}

bool Pick(Dialog& dialog, int id, int index) {
    const Control* control = Reachable(dialog, id);
    if (control == nullptr || index < 0 || index >= dialog.GetCount(id)) {
        return false;
    }
    dialog.SetCurSel(id, index);
    DialogEvents::SelectionChange(dialog, id);
    return true;
}

bool Type(Dialog& dialog, int id, const std::string& text) {
    const Control* control = Reachable(dialog, id);
    HWND target = control != nullptr ? TypingTarget(*control) : nullptr;
    if (target == nullptr) {
        return false;
    }
    for (const wchar_t c : WidenUtf8(text)) {
        PostMessageW(target, WM_CHAR, c, 1);
    }
    RunPending();
    return true;
}

// The paste key of an edit ends in WM_PASTE, which runs the edit's own paste: at the caret, in
// place of the selection, within its limit.
bool Paste(Dialog& dialog, int id, const std::string& text) {
    const Control* control = Reachable(dialog, id);
    HWND target = control != nullptr ? TypingTarget(*control) : nullptr;
    if (target == nullptr ||
        !SetClipboardText(DialogEvents::State(dialog).window, WidenUtf8(text))) {
        return false;
    }
    SendMessageW(target, WM_PASTE, 0, 0);
    RunPending();
    return true;
}

void PressKey(Dialog& dialog, Key key, int id) {
    const DialogState& state = DialogEvents::State(dialog);
    HWND target = id == kNoId ? state.window : state.Hwnd(id);
    if (target == nullptr) {
        return;
    }
    const WPARAM code = key == Key::Enter ? VK_RETURN : VK_ESCAPE;
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(code), MAPVK_VK_TO_VSC);
    PostMessageW(target, WM_KEYDOWN, code, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageW(target, WM_KEYUP, code, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
    RunPending();
}

void PressCloseButton(Dialog& dialog) {
    if (HWND window = DialogEvents::State(dialog).window) {
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

bool MoveToMonitorOfDpi(Dialog& dialog, int dpi) {
    HWND window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return false;
    }
    RECT suggested{};
    GetWindowRect(window, &suggested);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return true;
}

Rgb PixelAt(Dialog& dialog, int x, int y) {
    return Render(dialog).At(x, y);
}

bool SaveImage(Dialog& dialog, const std::string& path) {
    const Rendering image = Render(dialog);
    return !image.pixels.empty() && WritePng(path, image.width, image.height, image.pixels);
}

}  // namespace orv::window_test
