// The start of the upload of the loaded default data (DATA_UPDATE_BEGIN): its step count, the
// busy flag, the exchange and the first request. The answers run the rest (response handling).
// The main window and the controller without a window both start it here, after their guards
// and, in the window, after the progress window is up.
#pragma once

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/controller_actions.h"

namespace orv {

constexpr int kUpdateBeginPeriodMs = 1000;

// Told when the .sif reader refuses a file: its line number and what is wrong there.
constexpr const char* kRefusedFileMessage =
    " This satellite information file cannot be loaded !!! \r\n Line %d: %s. \r\n The data "
    "loaded before is kept. ";

void BeginDefaultDataUpdate(ControllerData& data, ControllerActions& actions);

}  // namespace orv
