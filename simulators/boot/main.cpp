// boot-sim: an emulated unit firmware and bootloader on a pseudo-terminal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simulators/boot/boot_options.h"
#include "simulators/boot/boot_server.h"
#include "simulators/common/pseudo_terminal.h"

namespace {

int g_WakeWriteFd = -1;

void OnSignal(int) {
    const char wake = 'T';
    [[maybe_unused]] const ssize_t ignored = write(g_WakeWriteFd, &wake, 1);
}

bool InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGINT, SIGTERM}) {
        if (sigaction(signalNumber, &action, nullptr) != 0) {
            return false;
        }
    }
    return signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

}  // namespace

int main(int argc, char** argv) {
    const orv::bootsim::ParsedOptions parsed =
        orv::bootsim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "boot-sim: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(orv::bootsim::SimUsage().c_str(), stdout);
        return 0;
    }
    int wakeFds[2];
    if (pipe2(wakeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        std::perror("boot-sim: pipe");
        return 1;
    }
    g_WakeWriteFd = wakeFds[1];
    if (!InstallSignalHandlers()) {
        std::perror("boot-sim: signals");
        return 1;
    }
    std::string error;
    const auto terminal = orv::PseudoTerminal::Open(parsed.options.linkPath, &error);
    if (!terminal) {
        std::fprintf(stderr, "boot-sim: %s\n", error.c_str());
        return 1;
    }
    orv::bootsim::BootServer server(parsed.options, *terminal, wakeFds[0]);
    std::printf("boot-sim: listening on %s\n", parsed.options.linkPath.c_str());
    std::fflush(stdout);
    return server.Run();  // the terminal's destructor removes the link
}
