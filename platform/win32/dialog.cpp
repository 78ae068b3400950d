// Dialog: window life, window operations, lamps, timers, posting and the modal run.
#include "platform/dialog.h"

#include <optional>

#include "platform/win32/caption_painter.h"
#include "platform/win32/control_setup.h"
#include "platform/win32/dialog_events.h"
#include "platform/win32/dialog_proc.h"
#include "platform/win32/dialog_scale.h"
#include "platform/win32/dialog_template_builder.h"
#include "platform/win32/glyph_fallback.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/resources.h"
#include "platform/win32/tool_tips.h"
#include "platform/win32/win32_timer_service.h"

namespace orv {

const Control* DialogState::Find(int id) const {
    return FindLiveControl(controls, window == nullptr, id);
}

HWND DialogState::Hwnd(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->hwnd : nullptr;
}

namespace {

bool HasStyle(HWND hwnd, LONG_PTR style) {
    return (GetWindowLongPtrW(hwnd, GWL_STYLE) & style) != 0;
}

void Invalidate(const DialogState& state, const Rect& r) {
    if (state.window != nullptr) {
        // A RECT holds the far edges, not a size: {10, 20, 30, 40} becomes 10, 20, 40, 60. The
        // children are redrawn too, since placeholders and labels over a lamp paint it themselves.
        const RECT area{r.x, r.y, r.x + r.width, r.y + r.height};
        RedrawWindow(state.window, &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

// Takes ownership of `icon` and destroys the one held before; a null `icon` just frees.
void ReplaceIcon(HICON& kept, HICON icon) {
    if (kept != nullptr) {
        DestroyIcon(kept);
    }
    kept = icon;
}

}  // namespace

Dialog::Dialog(const DialogTemplate& tmpl, DialogOptions options)
    : m_Impl(std::make_unique<Impl>()) {
    DialogState& s = *m_Impl;
    s.Adopt(*this, tmpl, options);

    const std::vector<DWORD> words = BuildDialogTemplate(tmpl, ChooseDialogFace(tmpl));
    HWND parent = options.parent != nullptr ? options.parent->m_Impl->window : nullptr;
    // Created hidden; WM_INITDIALOG stores the window in the state.
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                               reinterpret_cast<const DLGTEMPLATE*>(words.data()), parent,
                               DialogProc, reinterpret_cast<LPARAM>(&s));
    if (s.window != nullptr) {
        SetUpResult controls = SetUpControls(s.window, tmpl.controls);
        s.controls = std::move(controls.byId);
        s.places = std::move(controls.places);
        s.templateWidth = tmpl.width;
        s.templateHeight = tmpl.height;
        s.fontPoints = DialogFontPoints(tmpl);
        s.scale = MeasureDialogScale(s.window, s.fontPoints);
        FitFontsToTexts(s);
        if (!s.IsChild()) {
            DrawTitleWithFallback(s.window);
        }
    }

    s.StartTimers<Win32TimerService>(options.timers, [this](int id) { OnTimer(id); });
    const std::lock_guard lock(s.postBox->mutex);
    s.postBox->window = s.window;
}

Dialog::~Dialog() {
    DialogState& s = *m_Impl;
    {
        const std::lock_guard lock(s.postBox->mutex);
        s.postBox->window = nullptr;
        s.postBox->tasks.clear();  // tasks still queued never run
    }
    s.timers.reset();
    SetWaitCursor(false);
    if (s.modalRun != nullptr) {
        s.modalRun->ended = true;
        s.modalRun->dialogGone = true;
    }
    s.owner = nullptr;  // no handler calls from here on
    if (s.window != nullptr) {
        DestroyWindow(s.window);
    }
    for (const auto& [id, font] : s.fonts) {
        DeleteObject(font);
    }
    for (const auto& [control, font] : s.fallbackFonts) {
        DeleteObject(font);
    }
    if (s.dpiFont != nullptr) {
        DeleteObject(s.dpiFont);
    }
    if (s.background != nullptr) {
        DeleteObject(s.background);
    }
    ReplaceIcon(s.bigIcon, nullptr);
    ReplaceIcon(s.smallIcon, nullptr);
}

void Dialog::ShowWindow(bool show) {
    if (m_Impl->window != nullptr) {
        ::ShowWindow(m_Impl->window, show ? SW_SHOW : SW_HIDE);
    }
}

// The window's own flag, whatever its parent's is.
bool Dialog::IsWindowVisible() const {
    return m_Impl->window != nullptr && HasStyle(m_Impl->window, WS_VISIBLE);
}

// A disabled window takes no input, nor do its pages; the windows it owns keep their own state.
void Dialog::EnableWindow(bool enable) {
    if (m_Impl->window != nullptr) {
        ::EnableWindow(m_Impl->window, enable);
    }
}

bool Dialog::IsWindowEnabled() const {
    return m_Impl->window != nullptr && !HasStyle(m_Impl->window, WS_DISABLED);
}

// A page is placed in its parent's client area; a top-level window's client area gets the size
// and its frame the place.
void Dialog::MoveWindow(const Rect& rect) {
    HWND window = m_Impl->window;
    if (window == nullptr) {
        return;
    }
    if (m_Impl->IsChild()) {
        ::MoveWindow(window, rect.x, rect.y, rect.width, rect.height, TRUE);
        return;
    }
    // The rectangle grows outwards, so left and top turn negative: 400 x 300 with borders of 8 and
    // a top edge of 31 becomes -8, -31, 408, 308, which is 416 x 339 outside.
    RECT outer{0, 0, rect.width, rect.height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, rect.x, rect.y, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A page's place in its parent; a top-level window's client area on the screen.
Rect Dialog::WindowRect() const {
    HWND window = m_Impl->window;
    if (window == nullptr) {
        return {};
    }
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    if (m_Impl->IsChild()) {
        MapWindowPoints(window, GetParent(window), &origin, 1);
    } else {
        ClientToScreen(window, &origin);
    }
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return {origin.x, origin.y, client.right, client.bottom};
}

void Dialog::Close() {
    // Hides the window without destroying it; the native window lives on until the destructor.
    // Setting `ended` is what lets the loop in RunModal return.
    if (m_Impl->window != nullptr) {
        ::ShowWindow(m_Impl->window, SW_HIDE);
    }
    if (m_Impl->modalRun != nullptr) {
        m_Impl->modalRun->ended = true;
    }
}

void Dialog::SetLamp(int slot, const Lamp& lamp) {
    DialogState& s = *m_Impl;
    if (const auto previous = s.lamps.find(slot); previous != s.lamps.end()) {
        Invalidate(s, s.LampArea(previous->second));
    }
    s.lamps[slot] = lamp;
    Invalidate(s, s.LampArea(lamp));
    SetLampToolTip(s, slot, lamp);
}

void Dialog::SetBackgroundImage(const std::string& resourcePath, int x, int y) {
    DialogState& s = *m_Impl;
    if (s.background != nullptr) {
        DeleteObject(s.background);
    }
    s.background = LoadBitmapImage(resourcePath);
    s.backgroundAt = {x, y};
    if (s.window != nullptr) {
        RedrawWindow(s.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
}

void Dialog::SetIcon(const std::string& resourcePath) {
    DialogState& s = *m_Impl;
    if (s.window == nullptr) {
        return;
    }
    // The window uses a big and a small icon, each loaded at its system size. WM_SETICON does not
    // take ownership, so the state keeps both handles and frees them.
    ReplaceIcon(s.bigIcon, LoadIconImage(resourcePath, GetSystemMetrics(SM_CXICON)));
    ReplaceIcon(s.smallIcon, LoadIconImage(resourcePath, GetSystemMetrics(SM_CXSMICON)));
    SendMessageW(s.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(s.bigIcon));
    SendMessageW(s.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(s.smallIcon));
}

// One message per task, so that tasks run in the order they were posted.
void Dialog::Post(std::function<void()> task) {
    PostBox& box = *m_Impl->postBox;
    // The lock covers the test, the push and the message, so the destructor cannot take the window
    // out of the box in between. Without a window the task is dropped.
    const std::lock_guard lock(box.mutex);
    if (box.window != nullptr) {
        box.tasks.push_back(std::move(task));
        PostMessageW(box.window, kPostedTaskMessage, 0, 0);
    }
}

void Dialog::SetWaitCursor(bool busy) {
    DialogState& s = *m_Impl;
    // Counted only on a change, so one dialog adds at most one to the count shared by the program,
    // however often it is told that it is busy.
    if (busy != s.waitCursor) {
        s.waitCursor = busy;
        CountWaitCursor(busy);
    }
}

int Dialog::RunModal() {
    DialogState& s = *m_Impl;
    // Runs do not nest on one dialog: a second call while the first is going returns -1, as does a
    // dialog without a window.
    if (s.window == nullptr || s.modalRun != nullptr) {
        return -1;
    }
    // Shared with the state, so that the flags can still be read when a handler destroys this
    // Dialog inside the loop.
    const std::shared_ptr<ModalRun> run = std::make_shared<ModalRun>();
    s.modalRun = run;
    {
        // An owned dialog blocks the other windows; the main window has nothing to block.
        std::optional<OtherWindowsDisabled> blocked;
        // The enclosing braces destroy `blocked` as soon as the loop returns, whichever way the
        // method then ends.
        if (s.hasParent && !s.IsChild()) {
            blocked.emplace(s.window);
        }
        ::ShowWindow(s.window, SW_SHOW);
        RunMessagesUntil([&run] { return run->ended; });
    }
    // The state behind `s` is gone in this case, so this test must come before anything else
    // touches it.
    if (run->dialogGone) {
        return 0;
    }
    s.modalRun.reset();
    return run->ended ? 0 : -1;  // -1: the program is quitting
}

void* Dialog::NativeHandle() const {
    return m_Impl->window;
}

}  // namespace orv
