/*
 * Filters a message before dispatching it, and can repeat this as a nested loop until a condition
 * holds. Enter and Escape are dropped first when their target lies in a swallowing dialog. The
 * rest is offered to the root dialog's keyboard handling, and what that declines is translated and
 * dispatched as usual. A separate guard disables the thread's other windows for as long as it
 * lives.
 */
#include "platform/win32/message_loop.h"

#include "platform/win32/dialog_state.h"

namespace orv {

namespace {

bool IsEnterOrEscape(const MSG& message) {
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            return message.wParam == VK_RETURN || message.wParam == VK_ESCAPE;
        case WM_CHAR:
            return message.wParam == L'\r' || message.wParam == L'\n' || message.wParam == 0x1B;
        default:
            return false;
    }
}

// True when the window or one of its parents up to its top-level window is a dialog that
// swallows the keys (a page of a swallowing window swallows too).
bool InSwallowingDialog(HWND hwnd) {
    for (HWND w = hwnd; w != nullptr; w = GetParent(w)) {
        if (const DialogState* state = StateOfWindow(w);
            state != nullptr && state->swallowEnterEscape) {
            return true;
        }
        // GetParent returns the owner of a top-level popup, so without this stop a box would
        // inherit the swallowing of the dialog that owns it.
        if ((GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return false;
}

}  // namespace

void DispatchOne(MSG& message) {
    if (message.hwnd != nullptr && IsEnterOrEscape(message) && InSwallowingDialog(message.hwnd)) {
        return;
    }
    if (message.hwnd != nullptr) {
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        // IsDialogMessageW dispatches what it accepts; going on from here would deliver the
        // message twice.
        if (StateOfWindow(root) != nullptr && IsDialogMessageW(root, &message)) {
            return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

bool RunMessagesUntil(const std::function<bool()>& done) {
    MSG message;
    while (!done()) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (got > 0) {
            DispatchOne(message);
        }
    }
    return true;
}

OtherWindowsDisabled::OtherWindowsDisabled(HWND keep) : m_Keep(keep) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM self) -> BOOL {
            auto* disabler = reinterpret_cast<OtherWindowsDisabled*>(self);
            // Only windows found enabled are recorded, so guards nest: an inner one skips what the
            // outer one disabled and doesn't enable it early.
            if (hwnd != disabler->m_Keep && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
                EnableWindow(hwnd, FALSE);
                disabler->m_Disabled.push_back(hwnd);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
}

OtherWindowsDisabled::~OtherWindowsDisabled() {
    for (HWND hwnd : m_Disabled) {
        if (IsWindow(hwnd)) {
            EnableWindow(hwnd, TRUE);
        }
    }
}

}  // namespace orv
