// The command line of tembrik.
#pragma once

#include <string>
#include <vector>

namespace orv {

// Exit codes of tembrik (also listed by --help).
constexpr int kExitOk = 0;
constexpr int kExitUpdateFailed = 1;  // the unit refused, answered wrongly or not at all
constexpr int kExitUsage = 2;         // bad command line, window mode not available, no trace file
constexpr int kExitTrace = 2;         // the --trace file cannot be opened, or a write of it failed
constexpr int kExitFile = 3;          // the HEX file cannot be read, fails or is incomplete
constexpr int kExitPort = 4;          // the serial port cannot be opened
// An interrupt (SIGINT, SIGTERM) exits with 128 + the signal number.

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
