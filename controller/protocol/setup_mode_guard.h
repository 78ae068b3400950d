// The test every command that changes the ACU's setup passes: nothing happens while not
// connected; while connected, the command goes on only in setup mode (the setup mode flag, or
// antenna state 6), else the operator is told to enter setup mode first.
#pragma once

#include "controller/model/controller_data_fwd.h"
#include "platform/prompts.h"

namespace orv {

constexpr const char* kNotSetupModeMessage =
    " Not Setup mode !!! \r\n Try again after Setup mode !!!";

constexpr uint8_t kAntennaStateStopSetup = 6;

// True when the command may go on; shows the message when only setup mode is missing.
bool PassesSetupModeGuard(const ControllerData& data, Prompts& prompts);

}  // namespace orv
