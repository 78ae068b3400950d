// The window mode of a build without the window layer: it says so and fails as a usage error.
#include <cstdio>

#include "updater/headless/tembrik_options.h"
#include "updater/window/tembrik_window.h"

namespace orv {

int RunTembrikWindow(int /*argc*/, char** /*argv*/, const std::string& /*hexPath*/,
                     const std::string& /*ident*/, TrafficRecorder& /*recorder*/) {
    std::fputs("tembrik: window mode not available in this build\n", stderr);
    return kExitUsage;
}

}  // namespace orv
