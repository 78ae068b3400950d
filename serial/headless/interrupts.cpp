#include "serial/headless/interrupts.h"

#include <csignal>

namespace orv {

namespace {

std::atomic<int> g_Interrupt{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnInterrupt(int signalNumber) {
    g_Interrupt.store(signalNumber);
}

}  // namespace

const std::atomic<int>& CatchInterrupts() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
#ifdef SIGBREAK
    // Ctrl+Break in a Windows console; left alone it ends the process at once, port and trace
    // unfinished.
    std::signal(SIGBREAK, OnInterrupt);
#endif
    return g_Interrupt;
}

}  // namespace orv
