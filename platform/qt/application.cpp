/*
 * Sets up the Qt application and what dialogs need from it. The constructor creates the
 * QApplication first, then settles the number format, the display name and the font fallback. The
 * two free functions get a dialog's QWidget from NativeHandle and tie prompts or a menu command to
 * it.
 */
#include "platform/application.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QKeySequence>
#include <QLocale>
#include <QWidget>
#include <clocale>
#include <utility>

#include "platform/qt/dialog_font.h"
#include "platform/qt/qt_prompts.h"

namespace orv {

namespace {

constexpr const char* kDialogFontFace = "Verdana";

}  // namespace

struct Application::Impl {
    // QApplication keeps the reference to argc, so argc and argv must stay valid as long as this
    // object.
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int& argc, char** argv, const std::string& displayName)
    : m_Impl(std::make_unique<Impl>(argc, argv)) {
    // Qt took the locale from the environment; numbers are read and written the "C" way.
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    if (!displayName.empty()) {
        QGuiApplication::setApplicationDisplayName(QString::fromStdString(displayName));
    }
    if (!IsFontInstalled(QString::fromLatin1(kDialogFontFace))) {
        QFont::insertSubstitution(QString::fromLatin1(kDialogFontFace),
                                  QString::fromLatin1(kFallbackFontFace));
    }
}

Application::~Application() = default;

std::unique_ptr<Prompts> MakePrompts(Dialog& owner) {
    return std::make_unique<QtPrompts>(static_cast<QWidget*>(owner.NativeHandle()));
}

void AddWindowMenuCommand(Dialog& window, const std::string& text, std::function<void()> run) {
    auto* widget = static_cast<QWidget*>(window.NativeHandle());
    auto* action = new QAction(QString::fromStdString(text), widget);
    // An action added to a widget that already has one gets no shortcut and is reached through the
    // context menu.
    if (widget->actions().isEmpty()) {  // two actions on one key would both go dead
        action->setShortcut(QKeySequence(Qt::Key_F1));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // With the widget as context object, the connection ends when the widget is destroyed.
    QObject::connect(action, &QAction::triggered, widget, [run = std::move(run)] { run(); });
    widget->addAction(action);
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
}

}  // namespace orv
