// A main window with nothing on it, as the owner of the window-menu commands under test.
#pragma once

#include "platform/dialog.h"

namespace orv::window_test {

constexpr ControlTemplate kPlainMainControls[] = {
    {kNoId, ControlKind::Text, "A main window", 7, 7, 100, 8},
};
inline const DialogTemplate kPlainMainTemplate = {
    100, "Main", 120, 40, "Verdana", 8, kDialogSystemMenu | kDialogCaption, kPlainMainControls,
};

class PlainMainWindow : public Dialog {
  public:
    PlainMainWindow() : Dialog(kPlainMainTemplate, {}) {}
};

}  // namespace orv::window_test
