// acu-sim: an emulated antenna control unit on a pseudo-terminal.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simulators/acu/acu_server.h"
#include "simulators/acu/sim_options.h"
#include "simulators/common/pseudo_terminal.h"

namespace {

int g_WakeWriteFd = -1;

void OnSignal(int signalNumber) {
    const char wake =
        signalNumber == SIGUSR1 ? orv::acusim::kWakeDataLoadBegin : orv::acusim::kWakeStop;
    [[maybe_unused]] const ssize_t ignored = write(g_WakeWriteFd, &wake, 1);
}

bool InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGINT, SIGTERM, SIGUSR1}) {
        if (sigaction(signalNumber, &action, nullptr) != 0) {
            return false;
        }
    }
    return signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

}  // namespace

int main(int argc, char** argv) {
    const orv::acusim::ParsedOptions parsed =
        orv::acusim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "acu-sim: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(orv::acusim::SimUsage().c_str(), stdout);
        return 0;
    }

    int wakeFds[2];
    if (pipe2(wakeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        std::perror("acu-sim: pipe");
        return 1;
    }
    g_WakeWriteFd = wakeFds[1];
    if (!InstallSignalHandlers()) {
        std::perror("acu-sim: signals");
        return 1;
    }

    std::string error;
    const auto terminal = orv::PseudoTerminal::Open(parsed.options.linkPath, &error);
    if (!terminal) {
        std::fprintf(stderr, "acu-sim: %s\n", error.c_str());
        return 1;
    }
    orv::acusim::AcuServer server(parsed.options, *terminal, wakeFds[0]);
    std::printf("acu-sim: listening on %s\n", parsed.options.linkPath.c_str());
    std::fflush(stdout);
    return server.Run();  // the terminal's destructor removes the link
}
