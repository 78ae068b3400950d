// The Windows build's end of process-launcher (launcher/process_launcher.cpp): the native
// launcher's control port comes from ORV_PROCESS_LAUNCHER.
#pragma once

#include "serial/testing/loopback_lines.h"

namespace orv {

// Connects `lines` to the launcher once; false with the reason on standard error when the
// launcher is not there.
bool ConnectToLauncher(LoopbackLines& lines);

}  // namespace orv
