// Signals turned into bytes on a pipe, so that a simulator's poll loop wakes up and handles them
// outside the signal handler.
#pragma once

#include <initializer_list>

namespace orv {

// The byte of the signals that end a simulator (SIGINT, SIGTERM).
constexpr char kWakeStop = 'T';

// A signal and the byte its arrival writes to the pipe.
struct SignalWake {
    int signalNumber;
    char byte;
};

// Makes the non-blocking wake-up pipe, installs a handler for each of `wakes` and ignores
// SIGPIPE. Returns the pipe's read end, or -1 with errno set. One set per process.
int OpenSignalWakes(std::initializer_list<SignalWake> wakes);

}  // namespace orv
