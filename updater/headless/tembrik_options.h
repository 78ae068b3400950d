// The command line of tembrik.
#pragma once

#include <string>
#include <vector>

#include "cli/exit_codes.h"

namespace orv {

// Exit codes of tembrik (also listed by --help): cli/exit_codes.h; the window mode not being
// available is a usage error, an update that failed kExitUpdateFailed, a --trace file that cannot
// be opened or whose write failed kExitTrace.
constexpr int kExitUpdateFailed = kExitFailed;
constexpr int kExitTrace = kExitUsage;

enum class TembrikMode { Window, Headless, Help };

struct TembrikOptions {
    TembrikMode mode = TembrikMode::Window;
    std::string port;       // --port
    std::string hexPath;    // --flash FILE, or the one plain argument of the window mode
    std::string ident;      // --ident, empty for the built-in word
    std::string tracePath;  // --trace, empty for none
};

struct ParsedTembrikOptions {
    TembrikOptions options;
    std::string error;  // empty when the command line was accepted
};

// `args` without the program name.
ParsedTembrikOptions ParseTembrikOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string TembrikUsage();

}  // namespace orv
