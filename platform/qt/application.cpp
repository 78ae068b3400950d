#include "platform/application.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <clocale>

#include "platform/qt/dialog_font.h"
#include "platform/qt/qt_prompts.h"

namespace orv {

namespace {

constexpr const char* kDialogFontFace = "Verdana";

}  // namespace

struct Application::Impl {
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

int Application::Run(Dialog& mainWindow) {
    return mainWindow.RunModal();
}

std::unique_ptr<Prompts> MakeQtPrompts(Dialog& owner) {
    return std::make_unique<QtPrompts>(static_cast<QWidget*>(owner.NativeHandle()));
}

}  // namespace orv
