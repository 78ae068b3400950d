// The window layer's way into a Dialog: its backend state (DialogState, which each backend
// defines) and its notification handlers.
#pragma once

#include "platform/dialog.h"

namespace orv {

struct DialogState;

class DialogEvents {
  public:
    static DialogState& State(Dialog& dialog);
    static const DialogState& State(const Dialog& dialog);

    static void Command(Dialog& dialog, int id) { dialog.OnCommand(id); }
    static void SelectionChange(Dialog& dialog, int id) { dialog.OnSelectionChange(id); }
    static void Timer(Dialog& dialog, int id) { dialog.OnTimer(id); }
    static void CloseRequest(Dialog& dialog) { dialog.OnCloseRequest(); }
};

}  // namespace orv
