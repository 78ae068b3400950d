/*
 * Connects a LoopbackLines to the port number held in ORV_PROCESS_LAUNCHER, unless it is open
 * already: a repeated call then returns true without reading the variable, so it can precede each
 * use of the connection.
 */
#include "simulators/common/launcher_client.h"

#include <cstdio>
#include <cstdlib>

namespace orv {

bool ConnectToLauncher(LoopbackLines& lines) {
    if (lines.IsOpen()) {
        return true;
    }
    const char* control = std::getenv("ORV_PROCESS_LAUNCHER");
    if (control == nullptr) {
        std::fprintf(stderr,
                     "ORV_PROCESS_LAUNCHER is not set: scripts/test-windows.sh starts the native "
                     "process-launcher that runs the simulators\n");
        return false;
    }
    if (!lines.Connect(std::atoi(control))) {
        std::fprintf(stderr, "cannot reach process-launcher on port %s\n", control);
        return false;
    }
    return true;
}

}  // namespace orv
