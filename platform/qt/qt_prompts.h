// Message boxes and the open-file dialog as Qt dialogs, modal over the owner window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/prompts.h"

namespace orv {

class QtPrompts : public Prompts {
  public:
    explicit QtPrompts(QWidget* owner) : m_Owner(owner) {}

    Answer MessageBox(const std::string& text, Buttons buttons, Icon icon) override;
    std::optional<std::string> OpenFile(const std::string& filter) override;

  private:
    QPointer<QWidget> m_Owner;
};

}  // namespace orv
