// delay-relay: the tests' delay relay (delay_relay.h) as a native program, for the Windows
// build's tests under Wine, which have process-launcher start it. It prints
// "delay-relay: listening on PORT" once it listens and relays until it is terminated, at most
// for the relay's lifetime.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "simulators/common/testing/delay_relay.h"

int main(int argc, char** argv) {
    long target = 0;
    long delayMs = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--target") == 0) {
            target = std::strtol(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--delay") == 0) {
            delayMs = std::strtol(argv[i + 1], nullptr, 10);
        }
    }
    if (target <= 0 || target > 65535 || delayMs < 0 || delayMs > 60000) {
        std::fprintf(stderr, "usage: delay-relay --target PORT --delay MS\n");
        return 2;
    }
    orv::DelayRelay relay;
    if (!relay.Start(static_cast<uint16_t>(target), static_cast<int>(delayMs))) {
        std::fprintf(stderr, "delay-relay: cannot listen\n");
        return 1;
    }
    std::printf("delay-relay: listening on %u\n", static_cast<unsigned>(relay.Port()));
    std::fflush(stdout);
    std::this_thread::sleep_for(orv::DelayRelay::kMostLifetime);
    return 0;
}
