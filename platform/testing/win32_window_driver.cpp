// The window driver on the Win32 backend: messages posted to the real controls and run through
// the window layer's own message dispatch; pixels from a rendering of the window into a bitmap.
#include <cstdio>
#include <vector>

#include "platform/testing/png_writer.h"
#include "platform/testing/window_driver.h"
#include "platform/win32/dialog_events.h"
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

// Draws the window and its visible children, bottom of the Z order first, into `dc` whose
// origin lies at `origin` of the window.
void Render(HWND window, HDC dc, POINT origin, bool clientOnly) {
    POINT previous;
    SetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
    const UINT parts = PRF_CLIENT | PRF_ERASEBKGND | (clientOnly ? 0 : PRF_NONCLIENT);
    if (StateOfWindow(window) != nullptr) {
        SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    } else {
        SendMessageW(window, WM_PRINT, reinterpret_cast<WPARAM>(dc), parts);
    }
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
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
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 1);
        Render(*it, dc, {origin.x - r.left, origin.y - r.top}, false);
    }
}

// A fresh rendering of the dialog's client area, top-down 32-bit pixels.
struct Rendering {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

Rendering RenderDialog(Dialog& dialog) {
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
        Render(window, dc, {0, 0}, true);
        GdiFlush();
        const auto* first = static_cast<const uint32_t*>(bits);
        image.pixels.assign(first, first + static_cast<size_t>(image.width) * image.height);
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return image;
}

}  // namespace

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
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    for (const wchar_t c : wide) {
        PostMessageW(target, WM_CHAR, c, 1);
    }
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

Rgb PixelAt(Dialog& dialog, int x, int y) {
    const Rendering image = RenderDialog(dialog);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) {
        return {};
    }
    const uint32_t pixel = image.pixels[static_cast<size_t>(y) * image.width + x];
    return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
            static_cast<uint8_t>(pixel)};
}

bool SaveImage(Dialog& dialog, const std::string& path) {
    const Rendering image = RenderDialog(dialog);
    return !image.pixels.empty() && WritePng(path, image.width, image.height, image.pixels);
}

}  // namespace orv::window_test
