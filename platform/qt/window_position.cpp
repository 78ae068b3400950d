// Dialog: a top-level window's place on the screen.
#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/conversions.h"
#include "platform/qt/dialog_events.h"
#include "platform/qt/dialog_window.h"
#include "platform/screen_fit.h"

namespace orv {

// For a top-level window this is the corner of its frame, the same point that MoveWindowTo sets,
// so a stored position can be given back unchanged. A window that is gone yields a default Point.
Point Dialog::WindowPosition() const {
    const DialogWindow* window = DialogEvents::State(*this).window;
    return window != nullptr ? Point{window->x(), window->y()} : Point{};
}

bool Dialog::MoveWindowTo(Point topLeft) {
    DialogState& state = DialogEvents::State(*this);
    DialogWindow* window = state.window;
    if (window == nullptr || !window->isWindow()) {
        return false;
    }
    std::vector<Rect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.push_back(ToRect(screen->availableGeometry()));
    }
    if (!FitsOnScreens({topLeft.x, topLeft.y, window->frameGeometry().width(), kGrabStripHeight},
                       screens)) {
        // A refused place leaves centreOnShow as it was, so a window waiting for its first show is
        // still centred.
        return false;
    }
    state.centreOnShow = false;  // the program's place wins
    window->move(topLeft.x, topLeft.y);
    return true;
}

}  // namespace orv
