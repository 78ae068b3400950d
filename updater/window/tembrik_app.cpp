#include "updater/window/tembrik_app.h"

#include <memory>

#include "connection/guide_command.h"
#include "connection/program_services.h"
#include "settings/settings_store.h"
#include "updater/window/tembrik_dlg.h"

namespace orv {

int CTembrikApp::Run(Application& application, const std::string& hexPath,
                     const std::string& identWord, TrafficRecorder* recorder) {
    LateOwnerPrompts prompts;
    const std::unique_ptr<SettingsStore> settings = OpenUserSettings("tembrik");
    const TembrikServices services{
        .prompts = &prompts,
        .timers = nullptr,
        .ports = SystemPorts(),
        .identWord = identWord.empty() ? std::string(kDefaultIdentWord) : identWord,
        .settings = settings.get(),
    };
    auto window = std::make_unique<CTembrikDlg>(services);
    prompts.SetOwner(*window);
    AddGuideCommand(*window, prompts, "tembrik");  // first: F1
    AddWindowMenuCommand(*window, CTembrikDlg::kAboutMenuText,
                         [&window] { window->OnSystemCommand(CTembrikDlg::kAboutCommand); });
    AddSaveTrafficLogCommand(*window, prompts, recorder);
    AddMarkTrafficLogCommand(*window, recorder);
    AddNetworkPortCommand(*window, window->Connection());
    if (!hexPath.empty()) {
        window->LoadHexPath(hexPath);
    }
    return application.Run(*window);
}

}  // namespace orv
