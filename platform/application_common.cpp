// The parts of the application and its prompts that are the same on every backend.
#include "platform/application.h"

namespace orv {

int Application::Run(Dialog& mainWindow) {
    return mainWindow.RunModal();
}

Answer LateOwnerPrompts::MessageBox(const std::string& text, Buttons buttons, Icon icon) {
    return m_Prompts ? m_Prompts->MessageBox(text, buttons, icon) : Answer::Cancel;
}

std::optional<std::string> LateOwnerPrompts::OpenFile(const std::string& filter,
                                                      const std::string& folder) {
    return m_Prompts ? m_Prompts->OpenFile(filter, folder) : std::nullopt;
}

std::optional<std::string> LateOwnerPrompts::SaveFile(const std::string& filter,
                                                      const std::string& suggestedName) {
    return m_Prompts ? m_Prompts->SaveFile(filter, suggestedName) : std::nullopt;
}

}  // namespace orv
