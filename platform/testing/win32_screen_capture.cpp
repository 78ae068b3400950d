// Screenshots on the Win32 backend: a window's client area, or a whole message box, copied from
// the screen, so that the picture shows what the system really draws (control borders, combo box
// texts), which a rendering through WM_PRINT may leave out.
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/png_writer.h"
#include "platform/testing/window_driver.h"
#include "platform/win32/dialog_events.h"

namespace orv::window_test {

namespace {

// The pixels of the screen's rectangle `area`; empty when it is empty.
std::vector<uint32_t> CopyFromScreen(const RECT& area) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    std::vector<uint32_t> pixels;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        if (BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT)) {
            GdiFlush();
            const auto* first = static_cast<const uint32_t*>(bits);
            pixels.assign(first, first + static_cast<size_t>(width) * height);
        }
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The screen's rectangle `area` once it shows the same twice in a row: under Wine a window is
// drawn into a surface of its own, which reaches the screen a moment later, during a wait for
// messages (bounded: two seconds).
std::vector<uint32_t> CopySettledScreen(const RECT& area) {
    std::vector<uint32_t> previous = CopyFromScreen(area);
    for (int attempt = 0; attempt < 80; ++attempt) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 25, QS_ALLINPUT, 0);
        std::vector<uint32_t> current = CopyFromScreen(area);
        if (current == previous) {
            break;
        }
        previous = std::move(current);
    }
    return previous;
}

// Writes the screen's rectangle `area` to a PNG file.
bool SaveScreenArea(const RECT& area, const std::string& path) {
    const std::vector<uint32_t> pixels = CopySettledScreen(area);
    return !pixels.empty() &&
           WritePng(path, area.right - area.left, area.bottom - area.top, pixels);
}

// A message box of this thread that is open: a visible window of the system's dialog class.
HWND OpenBox() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The box screenshot under way: its file and whether it was written.
struct BoxCapture {
    std::string path;
    bool written = false;
};
BoxCapture* g_BoxCapture = nullptr;

// A thread timer that the box's own message loop runs: once the box is drawn, its picture, then
// its default button.
void CALLBACK CaptureOpenBox(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND box = OpenBox();
    if (box == nullptr || g_BoxCapture == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    RedrawWindow(box, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT area{};
    g_BoxCapture->written = GetWindowRect(box, &area) && SaveScreenArea(area, g_BoxCapture->path);
    const LRESULT defaultId = SendMessageW(box, DM_GETDEFID, 0, 0);
    const int button = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
}

}  // namespace

bool SaveScreenshot(Dialog& dialog, const std::string& path) {
    HWND window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return false;
    }
    const bool wasVisible = IsWindowVisible(window) != FALSE;
    if (!wasVisible) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessEvents();
    RECT area{};
    POINT origin{0, 0};
    const bool written = GetClientRect(window, &area) && ClientToScreen(window, &origin) &&
                         OffsetRect(&area, origin.x, origin.y) && SaveScreenArea(area, path);
    if (!wasVisible) {
        ShowWindow(window, SW_HIDE);
    }
    return written;
}

bool SaveBoxScreenshot(const std::function<void()>& openBox, const std::string& path) {
    BoxCapture capture{path};
    g_BoxCapture = &capture;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CaptureOpenBox);
    openBox();
    KillTimer(nullptr, timer);
    g_BoxCapture = nullptr;
    return capture.written;
}

}  // namespace orv::window_test
