// What a Dialog holds on the Qt side besides the common part: its window, its controls by id,
// background bitmap and the mailbox for tasks posted from other threads.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/dialog.h"
#include "platform/dialog_state_common.h"
#include "platform/dialog_units.h"

namespace orv {

class DialogWindow;

struct Control {
    ControlKind kind;
    uint32_t style;
    QWidget* widget;  // a child of the dialog window, deleted with it
};

// Receives tasks posted from any thread while the dialog lives; closed before the window goes.
struct PostBox {
    std::mutex mutex;
    QObject* receiver = nullptr;
};

struct DialogState : DialogStateCommon {
    bool centreOnShow = false;          // a top-level window not yet shown nor moved by the program
    std::function<void()> placeOnShow;  // a placement waiting for the frame (WhenFrameKnown)
    QPointer<DialogWindow> window;      // null once Qt deleted it with a parent window
    DialogUnits units;
    std::map<int, Control> controls;
    QPixmap background;
    QPoint backgroundAt;
    std::shared_ptr<PostBox> postBox = std::make_shared<PostBox>();
    QEventLoop* modalLoop = nullptr;

    // The control's entry, or nullptr for an unknown id or a window that is gone.
    const Control* Find(int id) const;
    QWidget* Widget(int id) const;
};

// The Dialog's own handle on its state.
struct Dialog::Impl : DialogState {};

}  // namespace orv
