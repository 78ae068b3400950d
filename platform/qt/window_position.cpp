// Dialog: a top-level window's place on the screen.
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/qt/conversions.h"
#include "platform/qt/dialog_events.h"
#include "platform/qt/dialog_window.h"
#include "platform/screen_fit.h"
#include "platform/screen_work_areas.h"

namespace orv {

std::vector<Rect> SystemWorkAreas() {
    std::vector<Rect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(ToRect(screen->availableGeometry()));
    }
    return screens;
}

Rect Dialog::FrameRect() const {
    const DialogWindow* window = DialogEvents::State(*this).window;
    return window != nullptr ? ToRect(window->frameGeometry()) : Rect{};
}

// Qt learns a window's frame when it shows it: until then the frame is the client area alone.
void WhenFrameKnown(Dialog& dialog, std::function<void()> place) {
    DialogState& state = DialogEvents::State(dialog);
    if (state.window == nullptr || state.window->isVisible()) {
        place();
        return;
    }
    state.centreOnShow = false;  // the program's place wins
    state.placeOnShow = std::move(place);
}

bool Dialog::MoveWindowTo(Point topLeft) {
    DialogState& state = DialogEvents::State(*this);
    DialogWindow* window = state.window;
    if (window == nullptr || !window->isWindow()) {
        return false;
    }
    if (!FitsOnScreens({topLeft.x, topLeft.y, window->frameGeometry().width(), kGrabStripHeight},
                       ScreenWorkAreas())) {
        return false;
    }
    state.centreOnShow = false;  // the program's place wins
    state.placeOnShow = nullptr;
    window->move(topLeft.x, topLeft.y);
    return true;
}

}  // namespace orv
