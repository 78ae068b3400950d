// Dialog: a top-level window's place on the screen.
#include <functional>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/screen_fit.h"
#include "platform/screen_work_areas.h"
#include "platform/win32/dialog_events.h"

namespace orv {

namespace {

// Called once per monitor while EnumDisplayMonitors runs; `screens` is the address of the caller's
// vector. Edges become an origin and a size: left 1920 and right 3840 give x 1920 and width 1920.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM screens) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize holds the structure's size.
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        const RECT& area = info.rcWork;
        reinterpret_cast<std::vector<Rect>*>(screens)->push_back(
            {area.left, area.top, area.right - area.left, area.bottom - area.top});
    }
    // TRUE keeps the enumeration going, so a monitor whose details can't be read is left out and
    // the rest still follow.
    return TRUE;
}

}  // namespace

std::vector<Rect> SystemWorkAreas() {
    std::vector<Rect> screens;
    // The callbacks finish before this call returns, so the pointer to the local vector stays
    // valid throughout.
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&screens));
    return screens;
}

// The system knows a window's frame from its creation.
void WhenFrameKnown(Dialog&, std::function<void()> place) {
    place();
}

Rect Dialog::FrameRect() const {
    RECT frame{};
    const HWND window = DialogEvents::State(*this).window;
    if (window == nullptr || !GetWindowRect(window, &frame)) {
        return {};
    }
    return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

bool Dialog::MoveWindowTo(Point topLeft) {
    const DialogState& state = DialogEvents::State(*this);
    RECT frame{};
    if (state.window == nullptr || state.IsChild() || !GetWindowRect(state.window, &frame)) {
        return false;
    }
    // Only a strip kGrabStripHeight tall, at the window's full width, is tested, not the whole
    // frame.
    if (!FitsOnScreens({topLeft.x, topLeft.y, frame.right - frame.left, kGrabStripHeight},
                       ScreenWorkAreas())) {
        return false;
    }
    // The flags make the call ignore the zero size and the null insert-after window, and keep the
    // focus where it is.
    return SetWindowPos(state.window, nullptr, topLeft.x, topLeft.y, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace orv
