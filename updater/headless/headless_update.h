// tembrik without a window: loads the HEX file, opens the port and runs the update sequence to
// its end, printing the status log on standard output.
#pragma once

#include <atomic>
#include <cstdio>

#include "updater/headless/tembrik_options.h"

namespace orv {

struct HeadlessIo {
    // Where the status log goes (line breaks as newlines) and where the progress line goes.
    std::FILE* log = stdout;
    std::FILE* progress = nullptr;  // null: no progress line (not a terminal)
    // Set (to the signal number) by a signal handler: the run stops and the port is closed.
    const std::atomic<int>* interrupt = nullptr;
};

// Returns the exit code (see tembrik_options.h).
int RunHeadlessUpdate(const TembrikOptions& options, const HeadlessIo& io);

}  // namespace orv
