// Dialog: a top-level window's place, and where it opens beside or over another one, kept on
// that one's screen.
#include "platform/dialog.h"
#include "platform/dialog_backend.h"
#include "platform/screen_fit.h"
#include "platform/screen_work_areas.h"

namespace orv {

Point Dialog::WindowPosition() const {
    const Rect frame = FrameRect();
    return {frame.x, frame.y};
}

namespace {

void MoveOntoScreen(Dialog& window, Point topLeft, const Rect& screenOf) {
    const Rect frame = window.FrameRect();
    Point placed = topLeft;
    if (const std::optional<Rect> area = WorkAreaHolding(screenOf, ScreenWorkAreas())) {
        placed = KeptOnArea({topLeft.x, topLeft.y, frame.width, frame.height}, *area);
    }
    window.MoveWindowTo(placed);
}

}  // namespace

void Dialog::PlaceWindow(Point topLeft, const Rect& screenOf) {
    WhenFrameKnown(*this, [this, topLeft, screenOf] { MoveOntoScreen(*this, topLeft, screenOf); });
}

void Dialog::CentreOver(const Rect& owner) {
    WhenFrameKnown(*this, [this, owner] {
        const Rect frame = FrameRect();
        MoveOntoScreen(*this, CentredOver(owner, frame.width, frame.height), owner);
    });
}

}  // namespace orv
