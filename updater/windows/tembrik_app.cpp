/*
 * Wires the main window to the real port functions, prompts and settings, adds its menu commands,
 * loads an optional HEX file and then hands over to the event loop, whose result it returns.
 */
#include "updater/windows/tembrik_app.h"

#include <memory>

#include "platform/save_to_file.h"
#include "serial/port_list.h"
#include "serial/traffic_recorder.h"
#include "settings/settings_store.h"
#include "updater/windows/tembrik_dlg.h"

namespace orv {

int CTembrikApp::Run(Application& application, const std::string& hexPath,
                     const std::string& identWord, TrafficRecorder* recorder) {
    // Declared before the window, so prompts and settings are destroyed after it. The window needs
    // the prompts at construction, hence their owner is set only afterwards.
    LateOwnerPrompts prompts;
    const std::unique_ptr<SettingsStore> settings = OpenUserSettings("tembrik");
    const TembrikServices services{
        .prompts = &prompts,
        .timers = nullptr,
        .ports =
            {
                .listPorts = ListSerialPorts,
                .describePort = [](const std::string& name) { return DescribePort(name); },
                .deviceIdentity = DeviceIdentity,
            },
        .identWord = identWord.empty() ? std::string(kDefaultIdentWord) : identWord,
        .settings = settings.get(),
    };
    auto window = std::make_unique<CTembrikDlg>(services);
    prompts.SetOwner(*window);
    AddWindowMenuCommand(*window, CTembrikDlg::kAboutMenuText,
                         [&window] { window->OnSystemCommand(CTembrikDlg::kAboutCommand); });
    if (recorder != nullptr) {
        // The command keeps the bare recorder pointer, so the recorder must outlive the window;
        // null simply leaves the entry out.
        AddWindowMenuCommand(*window, kSaveTrafficLogMenuText, [&prompts, recorder] {
            SaveToPickedFile(prompts, kTrafficLogFilter, recorder->SuggestedFileName(),
                             recorder->Writer());
        });
    }
    if (!hexPath.empty()) {
        window->LoadHexPath(hexPath);
    }
    return application.Run(*window);
}

}  // namespace orv
