// The Qt window of a Dialog: white client area with the background bitmap and the lamps painted
// on it, close requests routed to the owner, Enter/Escape left to the key filter, and a centred
// place on the screen's work area at the first show when the dialog asks for it.
#pragma once

#include <QDialog>

#include "platform/qt/dialog_state.h"

namespace orv {

class DialogWindow : public QDialog {
  public:
    DialogWindow(DialogState& state, QWidget* parent);

    bool SwallowsEnterEscape() const { return m_State != nullptr && m_State->swallowEnterEscape; }
    // The dialog is going away: no more painting from or calls into its state.
    void Detach() { m_State = nullptr; }

  protected:
    bool event(QEvent* event) override;  // lamp tooltips
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Escape and the close button end here: the owner decides whether the window closes.
    void reject() override;

  private:
    DialogState* m_State;
};

}  // namespace orv
