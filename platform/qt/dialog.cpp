// Dialog: window life, window operations, lamps, timers, posting and the modal run.
#include "platform/dialog.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QPalette>

#include "platform/qt/control_factory.h"
#include "platform/qt/conversions.h"
#include "platform/qt/dialog_events.h"
#include "platform/qt/dialog_font.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/key_filter.h"
#include "platform/qt/qt_timer_service.h"

namespace orv {

const Control* DialogState::Find(int id) const {
    return FindLiveControl(controls, window == nullptr, id);
}

QWidget* DialogState::Widget(int id) const {
    const Control* control = Find(id);
    return control != nullptr ? control->widget : nullptr;
}

namespace {

Qt::WindowFlags TopLevelFlags(uint32_t style) {
    const bool systemMenu = (style & kDialogSystemMenu) != 0;
    if ((style & kDialogCaption) == 0 && !systemMenu) {
        return Qt::Dialog | Qt::FramelessWindowHint;
    }
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (systemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if ((style & kDialogMinimizeBox) != 0) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

void PaintWhite(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

}  // namespace

Dialog::Dialog(const DialogTemplate& tmpl, DialogOptions options)
    : m_Impl(std::make_unique<Impl>()) {
    DialogState& s = *m_Impl;
    s.Adopt(*this, tmpl, options);
    InstallEnterEscapeFilter();

    QWidget* parent = options.parent != nullptr ? options.parent->m_Impl->window.data() : nullptr;
    s.window = new DialogWindow(s, parent);
    DialogWindow* window = s.window;
    if (s.IsChild()) {
        window->setWindowFlags(Qt::Widget);
    } else {
        window->setWindowFlags(TopLevelFlags(tmpl.style));
    }
    window->setWindowTitle(QString::fromUtf8(tmpl.caption != nullptr ? tmpl.caption : ""));
    const QFont font = DialogFont(tmpl.fontFace, tmpl.fontPoints);
    window->setFont(font);
    s.units = MeasureDialogUnits(font);
    // Qt's pixels are logical ones that QT_SCALE_FACTOR and the screen's scale grow as a whole:
    // the dialog units in them, and so the 96-DPI figures, keep their 96-DPI size (scale 1).
    PaintWhite(window);

    const QSize client(s.units.X(tmpl.width), s.units.Y(tmpl.height));
    if (s.IsChild()) {
        window->resize(client);
    } else {
        window->setFixedSize(client);
        s.centreOnShow = (tmpl.style & kDialogCenter) != 0;
    }
    window->hide();  // created hidden; a page stays hidden when its parent is shown

    const ControlNotifications notify{
        [this](int id) { OnCommand(id); },
        [this](int id) { OnSelectionChange(id); },
    };
    s.controls = BuildControls(window, tmpl.controls, s.units, notify);

    s.StartTimers<QtTimerService>(options.timers, [this](int id) { OnTimer(id); });
    s.postBox->receiver = new QObject();
}

Dialog::~Dialog() {
    DialogState& s = *m_Impl;
    QObject* receiver = nullptr;
    {
        const std::lock_guard lock(s.postBox->mutex);
        std::swap(receiver, s.postBox->receiver);
    }
    delete receiver;  // drops the tasks still queued for it
    s.timers.reset();
    SetWaitCursor(false);
    if (s.modalLoop != nullptr) {
        s.modalLoop->exit(0);
    }
    if (s.window != nullptr) {
        s.window->Detach();
        delete s.window.data();
    }
}

void Dialog::ShowWindow(bool show) {
    if (m_Impl->window != nullptr) {
        m_Impl->window->setVisible(show);
    }
}

bool Dialog::IsWindowVisible() const {
    return m_Impl->window != nullptr && !m_Impl->window->isHidden();
}

// Disabling a window blocks input to it and its pages only: the windows it owns (a progress
// window, a message box) keep their own state, so they stay readable and can still be answered.
void Dialog::EnableWindow(bool enable) {
    DialogWindow* window = m_Impl->window;
    if (window == nullptr) {
        return;
    }
    window->setEnabled(enable);
    if (!enable) {
        for (QWidget* owned : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (owned->isWindow() && !owned->testAttribute(Qt::WA_ForceDisabled)) {
                owned->setEnabled(true);
            }
        }
    }
}

bool Dialog::IsWindowEnabled() const {
    const DialogWindow* window = m_Impl->window;
    if (window == nullptr) {
        return false;
    }
    return window->isWindow() ? window->isEnabled() : window->isEnabledTo(window->parentWidget());
}

void Dialog::MoveWindow(const Rect& rect) {
    DialogWindow* window = m_Impl->window;
    if (window == nullptr) {
        return;
    }
    if (!window->isWindow()) {
        window->setGeometry(ToQRect(rect));
        return;
    }
    m_Impl->centreOnShow = false;  // the program's place wins
    m_Impl->placeOnShow = nullptr;
    window->setFixedSize(rect.width, rect.height);
    window->move(rect.x, rect.y);
}

Rect Dialog::WindowRect() const {
    return m_Impl->window != nullptr ? ToRect(m_Impl->window->geometry()) : Rect{};
}

void Dialog::Close() {
    if (m_Impl->window != nullptr) {
        m_Impl->window->hide();
    }
    if (m_Impl->modalLoop != nullptr) {
        m_Impl->modalLoop->exit(0);
    }
}

void Dialog::SetLamp(int slot, const Lamp& lamp) {
    DialogState& s = *m_Impl;
    const auto previous = s.lamps.find(slot);
    if (s.window != nullptr && previous != s.lamps.end()) {
        s.window->update(ToQRect(s.LampArea(previous->second)));
    }
    s.lamps[slot] = lamp;
    if (s.window != nullptr) {
        s.window->update(ToQRect(s.LampArea(lamp)));
    }
}

void Dialog::SetBackgroundImage(const std::string& resourcePath, int x, int y) {
    DialogState& s = *m_Impl;
    s.background = QPixmap(ToQString(resourcePath));
    s.backgroundAt = QPoint(x, y);
    if (s.window != nullptr) {
        s.window->update();
    }
}

void Dialog::SetIcon(const std::string& resourcePath) {
    if (m_Impl->window != nullptr) {
        m_Impl->window->setWindowIcon(QIcon(ToQString(resourcePath)));
    }
}

namespace {

// Taken by the posting thread while it hands a task over and by the UI thread before it runs
// one: everything the poster did before posting then happens before the task in a way that
// ThreadSanitizer sees, not only through Qt's own (uninstrumented) locks. The UI thread takes it
// before it reads anything of the posted task.
std::mutex& PostHandOff() {
    static std::mutex handOff;
    return handOff;
}

}  // namespace

void Dialog::Post(std::function<void()> task) {
    PostBox& box = *m_Impl->postBox;
    const std::lock_guard lock(box.mutex);
    if (box.receiver != nullptr) {
        const std::lock_guard handOff(PostHandOff());
        QMetaObject::invokeMethod(
            box.receiver,
            [task = std::move(task)] {
                { const std::lock_guard handedOver(PostHandOff()); }
                task();
            },
            Qt::QueuedConnection);
    }
}

void Dialog::SetWaitCursor(bool busy) {
    DialogState& s = *m_Impl;
    if (busy == s.waitCursor) {
        return;
    }
    s.waitCursor = busy;
    if (busy) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
}

int Dialog::RunModal() {
    DialogState& s = *m_Impl;
    if (s.window == nullptr || s.modalLoop != nullptr) {
        return -1;
    }
    // An owned dialog blocks the other windows; the main window has nothing to block.
    if (s.hasParent && !s.IsChild()) {
        s.window->setWindowModality(Qt::ApplicationModal);
    }
    s.window->show();
    QEventLoop loop;
    s.modalLoop = &loop;
    const int result = loop.exec();
    s.modalLoop = nullptr;
    return result;
}

void* Dialog::NativeHandle() const {
    return m_Impl->window.data();
}

}  // namespace orv
