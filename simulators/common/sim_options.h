// What both simulators' command lines have in common: the link path, the replay of a traffic log
// with its pace and the verbose switch, and --help.
#pragma once

#include <string>
#include <vector>

#include "cli/option_parser.h"

namespace orv {

struct CommonSimOptions {
    std::string linkPath;
    std::string replayPath;  // play the unit's side of this traffic log instead of the model
    bool fast = false;       // replay: answer at once, not at the recorded distances
    bool verbose = false;
    bool help = false;
};

template <typename Options>
struct ParsedSimOptions {
    Options options;
    std::string error;  // empty when the command line was accepted
};

// `table` followed by the rows that end every simulator's table: --replay, --fast and --verbose,
// whose help says `verboseWhat` before the replay's part.
std::vector<cli::Option> WithReplayOptions(std::vector<cli::Option> table,
                                           CommonSimOptions& options,
                                           const std::string& verboseWhat);

// Reads `args` against `table` into `options` (--help included); returns the error, also when
// the command line lacks --link.
std::string ParseSimCommandLine(const std::vector<cli::Option>& table,
                                const std::vector<std::string>& args, CommonSimOptions& options);

}  // namespace orv
