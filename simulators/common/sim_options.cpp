/*
 * Adds the shared replay rows to a simulator's option table and checks the parsed result. The
 * added rows do not fill linkPath, so the caller's table must hold the --link row, bound to the
 * same `options` that ParseSimCommandLine examines.
 */
#include "simulators/common/sim_options.h"

namespace orv {

std::vector<cli::Option> WithReplayOptions(std::vector<cli::Option> table,
                                           CommonSimOptions& options,
                                           const std::string& verboseWhat) {
    using namespace cli;
    table.insert(table.end(),
                 {
                     {"--replay", "FILE",
                      "play the unit's side of the traffic log FILE (faults are ignored)",
                      StoreText(options.replayPath)},
                     {"--fast", "", "replay: answer at once instead of at the recorded distances",
                      SetFlag(options.fast)},
                     {"--verbose", "",
                      verboseWhat + "\n(replay: every place where the program leaves the record)",
                      SetFlag(options.verbose)},
                 });
    return table;
}

std::string ParseSimCommandLine(const std::vector<cli::Option>& table,
                                const std::vector<std::string>& args, CommonSimOptions& options) {
    const cli::ParsedCommandLine line = cli::ParseCommandLine(table, args);
    options.help = line.help;
    // A parser error comes first, and --help excuses a missing --link, so asking for help alone
    // gives no error.
    if (line.error.empty() && !options.help && options.linkPath.empty()) {
        return "--link PATH is required";
    }
    return line.error;
}

}  // namespace orv
