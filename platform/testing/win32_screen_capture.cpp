// Screenshots on the Win32 backend: a window's client area, or a whole message box, copied from
// the screen, so that the picture shows what the system really draws (control borders, combo box
// texts), which a rendering through WM_PRINT may leave out. A client area larger than the screen
// is copied in pieces, the window moved for each so that the piece lies on the screen.
#include "platform/testing/win32_screen_capture.h"

#include <algorithm>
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

// The window's client area on the screen; empty when it has none.
RECT ClientOnScreen(HWND window) {
    RECT area{};
    POINT origin{0, 0};
    if (!GetClientRect(window, &area) || !ClientToScreen(window, &origin)) {
        return {};
    }
    OffsetRect(&area, origin.x, origin.y);
    return area;
}

// Whether a visible window above `window`, other than one it owns, covers part of the screen's
// rectangle `area`.
bool Covered(HWND window, const RECT& area) {
    for (HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr;
         above = GetWindow(above, GW_HWNDPREV)) {
        RECT frame{};
        RECT common{};
        if (IsWindowVisible(above) && GetWindow(above, GW_OWNER) != window &&
            GetWindowRect(above, &frame) && IntersectRect(&common, &frame, &area)) {
            return true;
        }
    }
    return false;
}

// Waits until no other window covers the screen's rectangle `area` above `window`, which stays
// at the top meanwhile: another program's window above it there is one that keeps itself on top
// too, such as a screenshot of another test under way (bounded: ten seconds).
bool AwaitUncovered(HWND window, const RECT& area) {
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (!Covered(window, area)) {
            return true;
        }
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        MsgWaitForMultipleObjectsEx(0, nullptr, 25, QS_ALLINPUT, 0);
        ProcessEvents();
    }
    return false;
}

// Copies what the screen shows of the window's client area into `pixels` (`width` wide), the
// area's point (left, top) at the screen's top-left corner or, with the whole area on the screen,
// the area where it is; false when it could not be copied.
bool CopyPiece(HWND window, const RECT& screen, int left, int top, int width,
               std::vector<uint32_t>& pixels) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ProcessEvents();
    const RECT client = ClientOnScreen(window);
    if (client.left + left != std::max(client.left, screen.left) ||
        client.top + top != std::max(client.top, screen.top)) {
        return false;  // the window is not where the piece needs it
    }
    RECT piece{};
    IntersectRect(&piece, &client, &screen);
    if (!AwaitUncovered(window, piece)) {
        return false;
    }
    const int shownWidth = piece.right - piece.left;
    const std::vector<uint32_t> shown = CopySettledScreen(piece);
    if (shown.empty()) {
        return false;
    }
    for (int row = 0; row < piece.bottom - piece.top; ++row) {
        std::copy_n(shown.begin() + static_cast<ptrdiff_t>(row) * shownWidth, shownWidth,
                    pixels.begin() + static_cast<ptrdiff_t>(top + row) * width + left);
    }
    return true;
}

// The pixels of the window's client area, `width` by `height`, copied from the screen: where it
// is when it lies on the screen, or else piece by piece, the window moved for each so that the
// piece starts at the screen's top-left corner, and put back at the end. Empty when a piece could
// not be copied.
std::vector<uint32_t> CopyClientInPieces(HWND window, int width, int height) {
    const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    const int pieceWidth = screen.right - screen.left;
    const int pieceHeight = screen.bottom - screen.top;
    RECT frame{};
    if (width <= 0 || height <= 0 || pieceWidth <= 0 || pieceHeight <= 0 ||
        !GetWindowRect(window, &frame)) {
        return {};
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const RECT client = ClientOnScreen(window);
    RECT shown{};
    IntersectRect(&shown, &client, &screen);
    if (EqualRect(&shown, &client)) {
        return CopyPiece(window, screen, 0, 0, width, pixels) ? pixels : std::vector<uint32_t>{};
    }
    bool whole = true;
    for (int top = 0; whole && top < height; top += pieceHeight) {
        for (int left = 0; whole && left < width; left += pieceWidth) {
            // The frame's place that puts the client area's point (left, top) at the corner.
            SetWindowPos(window, nullptr, frame.left + screen.left - client.left - left,
                         frame.top + screen.top - client.top - top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            whole = CopyPiece(window, screen, left, top, width, pixels);
        }
    }
    SetWindowPos(window, nullptr, frame.left, frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return whole ? pixels : std::vector<uint32_t>{};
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

Rendering CaptureClientArea(Dialog& dialog) {
    HWND window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return {};
    }
    const bool wasVisible = IsWindowVisible(window) != FALSE;
    if (!wasVisible) {
        ShowWindow(window, SW_SHOWNOACTIVATE);
    }
    // Above the windows of other programs too (window tests run side by side on one desktop)
    // while the screen is copied, then back among the others at the top.
    const bool wasTopmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kOrderOnly);
    const RECT area = ClientOnScreen(window);
    Rendering picture{area.right - area.left, area.bottom - area.top, {}};
    picture.pixels = CopyClientInPieces(window, picture.width, picture.height);
    if (!wasTopmost) {
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kOrderOnly);
    }
    if (!wasVisible) {
        ShowWindow(window, SW_HIDE);
    }
    return picture;
}

bool SaveScreenshot(Dialog& dialog, const std::string& path) {
    const Rendering picture = CaptureClientArea(dialog);
    return !picture.pixels.empty() && WritePng(path, picture.width, picture.height, picture.pixels);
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
