/*
 * Watches the events of the whole application and stops Enter and Escape on their way to a widget
 * inside a dialog that swallows them. The filter checks the event first and walks up the widget's
 * parents only for these keys, as it is called for events of all kinds.
 */
#include "platform/qt/key_filter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/qt/dialog_window.h"

namespace orv {

namespace {

bool IsEnterOrEscape(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// True when the widget or one of its parents up to its top-level window swallows the keys.
bool InSwallowingDialog(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const auto* dialog = dynamic_cast<const DialogWindow*>(w);
        if (dialog != nullptr && dialog->SwallowsEnterEscape()) {
            return true;
        }
        // Tested after the dialog check, so the top-level window itself counts. Stopping here
        // leaves the keys working in a message box, which is a window of its own even with a
        // swallowing dialog as parent.
        if (w->isWindow()) {
            break;
        }
    }
    return false;
}

class EnterEscapeFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsEnterOrEscape(event) && watched->isWidgetType()) {
            return InSwallowingDialog(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

}  // namespace

void InstallEnterEscapeFilter() {
    // Becomes null when the application deletes the filter, its child, so a later application gets
    // a new one.
    static QPointer<QObject> installed;
    QCoreApplication* app = QCoreApplication::instance();
    if (installed != nullptr || app == nullptr) {
        return;
    }
    installed = new EnterEscapeFilter(app);
    app->installEventFilter(installed);
}

}  // namespace orv
