// An About box: a dialog that its OK button closes, opened centred over its owner. Enter and
// Escape keep their usual meaning here: both close the box.
#pragma once

#include "platform/dialog.h"

namespace orv {

class AboutBox : public Dialog {
  public:
    AboutBox(const DialogTemplate& tmpl, int okButton, Dialog* parent)
        : Dialog(tmpl, {.parent = parent, .swallowEnterEscape = false}), m_OkButton(okButton) {
        if (parent != nullptr) {
            CentreOver(parent->FrameRect());
        }
    }

  protected:
    void OnCommand(int id) override {
        if (id == m_OkButton) {
            Close();
        }
    }

  private:
    int m_OkButton;
};

}  // namespace orv
