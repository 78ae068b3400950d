// Message boxes and the open-file and save-file dialogs as Qt dialogs, modal over the owner
// window, one at a time through a PromptGate.
#pragma once

#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/prompt_gate.h"
#include "platform/prompts.h"

namespace orv {

class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* owner) : m_Owner(owner) {}

    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string& filter,
                                        const std::string& folder = {}) override;
    std::optional<std::string> SaveFile(const std::string& filter,
                                        const std::string& suggestedName) override;

  private:
    Answer ShowBox(const ShownMessage& message);
    // A file dialog (`dialog` returns the path picked, empty when cancelled) through the gate.
    std::optional<std::string> ShowFileDialog(const std::function<QString()>& dialog);

    QPointer<QWidget> m_Owner;
    PromptGate m_Gate;
};

}  // namespace orv
