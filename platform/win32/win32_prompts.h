// Message boxes and the open- and save-file dialogs as the system's own, modal over the owner
// window, one at a time through a PromptGate.
#pragma once

#include "platform/win32/windows_headers.h"

#include "platform/prompt_gate.h"
#include "platform/prompts.h"

namespace orv {

class Win32Prompts : public Prompts {
  public:
    explicit Win32Prompts(HWND owner) : m_Owner(owner) {}

    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string& filter,
                                        const std::string& folder = {}) override;
    std::optional<std::string> SaveFile(const std::string& filter,
                                        const std::string& suggestedName) override;

  private:
    Answer ShowBox(const ShownMessage& message);
    std::optional<std::string> ShowOpenFile(const std::string& filter, const std::string& folder);
    std::optional<std::string> ShowSaveFile(const std::string& filter,
                                            const std::string& suggestedName);
    HWND Owner() const { return IsWindow(m_Owner) ? m_Owner : nullptr; }

    HWND m_Owner;
    PromptGate m_Gate;
};

// The caption of message boxes: the program's display name.
void SetPromptCaption(const std::string& caption);

}  // namespace orv
