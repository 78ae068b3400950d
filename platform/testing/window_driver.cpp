/*
 * Acts on a dialog's Qt widgets from test code by sending synthesized events or calling widget
 * methods, and reads results back as menu entries or painted pixels. Actions on a control id first
 * resolve it through Reachable, so a disabled or hidden control makes them report failure;
 * PressKey skips that check and looks the widget up directly. Key and mouse events are sent
 * synchronously, so their handlers have run by the time the call returns, and they may have
 * destroyed the widget. Work the handlers merely posted still needs ProcessEvents or WaitUntil.
 */
#include "platform/testing/window_driver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTimer>

#include "platform/qt/control_access.h"
#include "platform/qt/dialog_events.h"
#include "platform/qt/dialog_window.h"

namespace orv::window_test {

namespace {

// The control, when an operator could reach it: enabled (its window too) and neither it nor a
// page holding it hidden. The window itself need not be shown.
const Control* Reachable(Dialog& dialog, int id) {
    const Control* control = DialogEvents::State(dialog).Find(id);
    if (control == nullptr) {
        return nullptr;
    }
    QWidget* widget = control->widget;
    // isEnabled is already false when a parent is disabled. isVisibleTo asks whether the widget
    // would show if its window did, so a dialog that was never shown can still be driven.
    return widget->isEnabled() && widget->isVisibleTo(widget->window()) ? control : nullptr;
}

}  // namespace

void ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The condition is tested before any event runs and once more after the deadline. With a timeout
// of 0 and a false condition, `done` is called twice and no events are processed.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return done();
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool Click(Dialog& dialog, int id) {
    const Control* control = Reachable(dialog, id);
    auto* button = control != nullptr ? qobject_cast<QAbstractButton*>(control->widget) : nullptr;
    if (button == nullptr) {
        return false;
    }
    // The button's slots run inside click() and may close the dialog, so neither control nor
    // button is touched afterwards.
    button->click();
    return true;
}

bool ChooseWindowMenuCommand(Dialog& dialog, const std::string& text) {
    auto* widget = static_cast<QWidget*>(dialog.NativeHandle());
    for (QAction* action : widget->actions()) {
        // The match is on the exact action text, including any mnemonic ampersand, and the first
        // match wins.
        if (action->text() == QString::fromStdString(text)) {
            action->trigger();
            return true;
        }
    }
    return false;
}

std::vector<MenuEntry> RightClick(Dialog& dialog, int id, const std::string& choose) {
    const Control* control = id == kNoId ? nullptr : Reachable(dialog, id);
    QWidget* target = id == kNoId          ? static_cast<QWidget*>(dialog.NativeHandle())
                      : control != nullptr ? control->widget
                                           : nullptr;
    if (target == nullptr) {
        return {};
    }
    // The menu runs its own event loop; a timer in it reads the menu and answers it.
    std::vector<MenuEntry> entries;
    QTimer watcher;
    // A zero interval makes the timer fire on each pass of whichever event loop is running,
    // including the one the menu starts.
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        // Stopped before the menu is read, so that a further timeout cannot append the same
        // entries twice.
        watcher.stop();
        QAction* picked = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            entries.push_back({action->text().toStdString(), action->isEnabled()});
            // There is no break here: every entry must be collected, and if two enabled entries
            // share the text, the later one is picked.
            if (action->isEnabled() && action->text() == QString::fromStdString(choose)) {
                picked = action;
            }
        }
        if (picked == nullptr) {
            // Closing the menu ends its event loop, which lets the blocked sendEvent below return.
            menu->close();
            return;
        }
        // Return triggers the active action, so the entry has to be made active before the key is
        // sent.
        menu->setActiveAction(picked);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
    });
    // Must start before the context menu event is sent, because that call does not return while a
    // menu runs its loop. If no menu opens, `entries` stays empty and the watcher ends with this
    // function.
    watcher.start();
    const QPoint centre = target->rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, centre, target->mapToGlobal(centre));
    QCoreApplication::sendEvent(target, &click);
    return entries;
}

bool Paste(Dialog& dialog, int id, const std::string& text) {
    const Control* control = Reachable(dialog, id);
    if (control == nullptr) {
        return false;
    }
    // Replaces the clipboard's content and does not restore it.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    // QPointer turns null when the widget is deleted. The key press can cause that, so it is
    // tested again before the release is sent.
    const QPointer<QWidget> target = control->widget;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_V, Qt::ControlModifier);
        if (target == nullptr) {
            return true;  // the paste destroyed the window
        }
        QCoreApplication::sendEvent(target, &event);
    }
    return true;
}

// Works on QPlainTextEdit controls; any other kind returns false. Positions count UTF-16 units,
// with a line break as one, so in "ab\ncd" position 3 is before the "c".
bool PlaceCaret(Dialog& dialog, int id, int position) {
    const Control* control = Reachable(dialog, id);
    auto* edit = control != nullptr ? qobject_cast<QPlainTextEdit*>(control->widget) : nullptr;
    if (edit == nullptr) {
        return false;
    }
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(position);
    // textCursor() returned a copy, so the move takes effect only once it is set back. setPosition
    // also moves the anchor, which drops any selection.
    edit->setTextCursor(cursor);
    return true;
}

bool Pick(Dialog& dialog, int id, int index) {
    const Control* control = Reachable(dialog, id);
    if (control == nullptr || index < 0 || index >= ItemCount(*control)) {
        return false;
    }
    SelectItem(*control, index);
    // Reported explicitly after the selection is set, so the handler sees the new entry and a
    // repeated pick of the same index is reported too.
    DialogEvents::SelectionChange(dialog, id);
    return true;
}

bool Type(Dialog& dialog, int id, const std::string& text) {
    const Control* control = Reachable(dialog, id);
    if (control == nullptr) {
        return false;
    }
    const QPointer<QWidget> target = control->widget;
    // Goes by UTF-16 unit: a character outside the basic plane arrives as two units, each with its
    // own press and release.
    for (const QChar c : QString::fromStdString(text)) {
        // Qt's key codes of Latin letters and digits are their capitals' character codes.
        const int code = c.toUpper().unicode();
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The text argument carries the character as typed, the code only its key: "a" is sent
            // as Key_A with the text "a" and no Shift modifier.
            QKeyEvent event(type, code, Qt::NoModifier, QString(c));
            if (target == nullptr) {
                return true;  // the typing destroyed the window
            }
            QCoreApplication::sendEvent(target, &event);
        }
    }
    return true;
}

void PressKey(Dialog& dialog, Key key, int id) {
    DialogState& state = DialogEvents::State(dialog);
    // An id without a widget ends in the null test below, and the key press is dropped silently.
    const QPointer<QWidget> target = id == kNoId ? state.window.data() : state.Widget(id);
    if (target == nullptr) {
        return;
    }
    const int code = key == Key::Enter ? Qt::Key_Return : Qt::Key_Escape;
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    if (target == nullptr) {
        return;  // the press destroyed the window
    }
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}

bool MoveToMonitorOfDpi(Dialog& /*dialog*/, int /*dpi*/) {
    return false;
}

void PressCloseButton(Dialog& dialog) {
    if (DialogWindow* window = DialogEvents::State(dialog).window) {
        // close() passes through the window's close event, so the dialog can react to it or refuse
        // it.
        window->close();
    }
}

Rgb PixelAt(Dialog& dialog, int x, int y) {
    DialogWindow* window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return {};
    }
    // Only this one pixel is grabbed, with x and y in the widget's logical coordinates. On a
    // display scaled by 2 the image is 2 by 2 and its top-left pixel is the one returned.
    const QImage image = window->grab(QRect(x, y, 1, 1)).toImage();
    if (image.isNull()) {
        return {};
    }
    const QColor color = image.pixelColor(0, 0);
    return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
            static_cast<uint8_t>(color.blue())};
}

Rendering Render(Dialog& dialog) {
    Rendering rendering;
    DialogWindow* window = DialogEvents::State(dialog).window;
    if (window == nullptr) {
        return rendering;
    }
    // The loop below reads pixels as 32-bit QRgb values, so the image must have a 32-bit format
    // first. Width and height are the image's own, in device pixels, and so exceed the widget's
    // logical size on a scaled display.
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    rendering.width = image.width();
    rendering.height = image.height();
    rendering.pixels.reserve(static_cast<size_t>(image.width()) *
                             static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // `row` points to QRgb, so adding the width advances by whole pixels and ends just past
        // the row's last one.
        rendering.pixels.insert(rendering.pixels.end(), row, row + image.width());
    }
    return rendering;
}

bool SaveImage(Dialog& dialog, const std::string& path) {
    DialogWindow* window = DialogEvents::State(dialog).window;
    // The format is passed explicitly, so the file is a PNG whatever the extension of `path`.
    return window != nullptr && window->grab().save(QString::fromStdString(path), "PNG");
}

// Qt draws the offscreen window exactly as SaveImage renders it.
bool SaveScreenshot(Dialog& dialog, const std::string& path) {
    return SaveImage(dialog, path);
}

}  // namespace orv::window_test
