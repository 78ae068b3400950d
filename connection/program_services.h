// What both programs' main windows take from the system: the real serial ports, and the window
// menu command that saves the traffic log.
#pragma once

#include "connection/port_connection.h"
#include "platform/dialog.h"
#include "platform/prompts.h"
#include "serial/traffic_recorder.h"

namespace orv {

// The serial ports of this machine, their details and device identities.
PortServices SystemPorts();

// "Save Traffic Log..." in `window`'s window menu: writes `recorder`'s history to a file picked
// through `prompts`. Nothing without a recorder.
void AddSaveTrafficLogCommand(Dialog& window, Prompts& prompts, TrafficRecorder* recorder);

}  // namespace orv
