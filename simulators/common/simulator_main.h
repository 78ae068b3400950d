// The main of a device simulator: its options (or --help), signal wake-ups, the pseudo-terminal
// behind the link path and the server's loop until it ends.
#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "simulators/common/pseudo_terminal.h"
#include "simulators/common/replay_server.h"
#include "simulators/common/signal_wake.h"

namespace orv {

// Makes a replay's model from the log it plays.
using ReplayModelMaker = std::function<std::unique_ptr<ReplayModel>(const TrafficLog&)>;

// `parsed` has `error` and `options` (with `help`, `linkPath`, `replayPath`, `fast` and
// `verbose`); the server is made from the options, the terminal and the wake-up pipe's read end,
// and Run() gives the exit code. With a replay log (one that `peer`, the program the simulator
// stands opposite, recorded) a ReplayServer serves instead; a log it cannot play ends the
// simulator with exit code 1 before the link is made. With `makeModel` the replay has the help of
// the model it makes from the log (--model).
template <typename Server, typename Parsed>
int RunSimulator(const char* name, const char* peer, const Parsed& parsed, const std::string& usage,
                 std::initializer_list<SignalWake> wakes,
                 const ReplayModelMaker& makeModel = nullptr) {
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s (see --help)\n", name, parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    std::optional<TrafficLog> replay;
    if (!parsed.options.replayPath.empty()) {
        std::string error;
        replay = ReadReplayLog(parsed.options.replayPath, peer, &error);
        if (!replay) {
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
            return 1;
        }
    }
    const int wakeFd = OpenSignalWakes(wakes);
    if (wakeFd < 0) {
        std::fprintf(stderr, "%s: ", name);
        std::perror("signals");
        return 1;
    }
    std::string error;
    const auto terminal = PseudoTerminal::Open(parsed.options.linkPath, &error);
    if (!terminal) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        return 1;
    }
    std::printf("%s: listening on %s\n", name, parsed.options.linkPath.c_str());
    std::fflush(stdout);
    // The terminal's destructor removes the link.
    if (replay) {
        return ReplayServer(
                   {name, parsed.options.linkPath, parsed.options.fast, parsed.options.verbose},
                   *replay, *terminal, wakeFd, makeModel ? makeModel(*replay) : nullptr)
            .Run();
    }
    Server server(parsed.options, *terminal, wakeFd);
    return server.Run();
}

}  // namespace orv
