/*
 * Prepares everything the main window needs before it runs: its services, the window menu's
 * commands and the command line's file. The prompts object has to exist before the window, whose
 * constructor takes it, yet it can be given its owner only afterwards, hence the two steps.
 */
#include "controller/main/orvanel_app.h"

#include <cctype>
#include <memory>

#include "connection/guide_command.h"
#include "connection/program_services.h"
#include "settings/settings_store.h"

namespace orv {

namespace {

// A file manager opens .lcd files with the program as well as .sif files.
bool IsLcdFile(const std::string& path) {
    // Whatever follows the last dot is compared whole, so FONT.LCD matches, while a dot in a
    // folder name, as in a.lcd/font, yields "lcd/font" and does not.
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) {
        // The cast matters for non-ASCII bytes: tolower is undefined for the negative values a
        // plain char may hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == "lcd";
}

}  // namespace

int COrvanelApp::Run(Application& application, const std::string& path, TrafficRecorder* recorder) {
    LateOwnerPrompts prompts;
    const std::unique_ptr<SettingsStore> settings = OpenUserSettings("orvanel");
    OrvanelServices services{
        .prompts = &prompts,
        .timers = nullptr,
        .ports = SystemPorts(),
        .settings = settings.get(),
    };
    // Declared after prompts and settings, which it goes on using, so that it is destroyed before
    // them.
    auto window = std::make_unique<COrvanelDlg>(services);
    prompts.SetOwner(*window);
    AddGuideCommand(*window, prompts, "orvanel");  // first: F1
    AddWindowMenuCommand(*window, COrvanelDlg::kAboutMenuText,
                         [&window] { window->OnSystemCommand(COrvanelDlg::kAboutCommand); });
    AddWindowMenuCommand(*window, COrvanelDlg::kMonitorMenuText,
                         [&window] { window->OnSystemCommand(COrvanelDlg::kMonitorCommand); });
    AddSaveTrafficLogCommand(*window, prompts, recorder);
    AddMarkTrafficLogCommand(*window, recorder);
    AddNetworkPortCommand(*window, window->Connection());
    if (IsLcdFile(path)) {
        // The path is empty when no file was named; it then has no dot, fails both tests and
        // nothing is loaded.
        window->OpenLcdFile(path);
    } else if (!path.empty()) {
        window->LoadDefaultDataFileAfterConnect(path);
    }
    return application.Run(*window);
}

}  // namespace orv
