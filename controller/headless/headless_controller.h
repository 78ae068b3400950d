// orvanel without a window: opens the port, runs the start-up handshake and one command on the
// controller's own protocol code, and prints the result (text or JSON) on standard output;
// progress and errors go to standard error.
#pragma once

#include <atomic>
#include <cstdio>

#include "controller/headless/headless_command.h"

namespace orv {

struct ControllerIo {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    std::FILE* progress = nullptr;  // null: no progress line (not a terminal)
    // Set (to the signal number) by a signal handler: the run stops and the port is closed.
    const std::atomic<int>* interrupt = nullptr;
};

// Returns the exit code (cli/exit_codes.h).
int RunHeadlessController(const HeadlessRequest& request, const ControllerIo& io);

}  // namespace orv
