/*
 * Passes signals to a poll loop through a pipe: the handler looks up the signal's byte in a table
 * and writes it, and does no more, since only async-signal-safe calls such as write are allowed
 * there.
 */
#include "simulators/common/signal_wake.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>

namespace orv {

namespace {

int g_WakeWriteFd = -1;
std::array<char, 65> g_WakeBytes{};  // by signal number

void OnSignal(int signalNumber) {
    const char wake = g_WakeBytes[static_cast<size_t>(signalNumber)];
    [[maybe_unused]] const ssize_t ignored = write(g_WakeWriteFd, &wake, 1);
}

}  // namespace

int OpenSignalWakes(std::initializer_list<SignalWake> wakes) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        return -1;
    }
    g_WakeWriteFd = fds[1];
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const SignalWake& wake : wakes) {
        if (wake.signalNumber <= 0 || wake.signalNumber >= static_cast<int>(g_WakeBytes.size())) {
            return -1;
        }
        // Stored before the handler is installed, as the signal may arrive right after sigaction;
        // g_WakeWriteFd is set earlier for the same reason.
        g_WakeBytes[static_cast<size_t>(wake.signalNumber)] = wake.byte;
        if (sigaction(wake.signalNumber, &action, nullptr) != 0) {
            return -1;
        }
    }
    return signal(SIGPIPE, SIG_IGN) == SIG_ERR ? -1 : fds[0];
}

}  // namespace orv
