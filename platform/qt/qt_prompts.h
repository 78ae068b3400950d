// Message boxes and the open-file dialog as Qt dialogs, modal over the owner window, one at a
// time through a PromptGate.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/prompt_gate.h"
#include "platform/prompts.h"

namespace orv {

class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* owner) : m_Owner(owner) {}

    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string& filter) override;

  private:
    Answer ShowBox(const ShownMessage& message);

    QPointer<QWidget> m_Owner;
    PromptGate m_Gate;
};

}  // namespace orv
