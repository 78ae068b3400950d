// Builds the widgets of a template's controls inside a dialog window, placed by dialog units,
// and connects their user actions to the dialog's notifications.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <span>

#include "platform/dialog_template.h"
#include "platform/qt/dialog_state.h"

namespace orv {

struct ControlNotifications {
    std::function<void(int id)> command;    // button, radio button or check box clicked
    std::function<void(int id)> selection;  // the user picked an entry of a combo or list box
};

// Controls with an id, by id (the first one wins when a template repeats an id).
std::map<int, Control> BuildControls(QWidget* window, std::span<const ControlTemplate> controls,
                                     const DialogUnits& units, const ControlNotifications& notify);

}  // namespace orv
