// The controller program orvanel.
#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include "controller/main/orvanel_app.h"

namespace {

// The About command, in the place of a window system menu: the main window's context menu
// (right mouse button on the window) and the F1 key.
void AddAboutCommand(orv::COrvanelDlg& window) {
    auto* widget = static_cast<QWidget*>(window.NativeHandle());
    auto* about = new QAction(QString::fromUtf8(orv::COrvanelDlg::kAboutMenuText), widget);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    about->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(about, &QAction::triggered,
                     [&window] { window.OnSystemCommand(orv::COrvanelDlg::kAboutCommand); });
    widget->addAction(about);
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace

// `orvanel [FILE.sif | FILE.lcd]`: a file named on the command line (a file manager opening it)
// is loaded: a satellite information file as default data once the start-up connection is over,
// an LCD text file into the LCD font page at once.
int main(int argc, char** argv) {
    orv::Application application(argc, argv, "ORVANEL");  // takes the window system's options
    orv::COrvanelApp app;
    return app.Run(application, AddAboutCommand, argc > 1 ? argv[1] : "");
}
