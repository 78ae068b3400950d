/*
 * Turns the arguments into OrvanelOptions and prints the help from the same option table, so the
 * two cannot drift apart. The parser fills the options through that table; then --port decides
 * what the operands mean. With it they are a command for ParseHeadlessCommand, without it at most
 * one file for the window.
 */
#include "controller/headless/orvanel_options.h"

#include "cli/option_parser.h"
#include "cli/system_words.h"

namespace orv {
namespace {

// Kept apart from the options because both are valid only with --port, which is known once the
// whole line has been parsed.
struct Switches {
    bool json = false;
    bool follow = false;
};

// The entries store into `o` and `s`, so both must outlive the parsing that uses the table.
std::vector<cli::Option> Table(OrvanelOptions& o, Switches& s) {
    return {
        {"--port", cli::kPortValue,
         std::string(cli::kPortHelp) + ";\nruns COMMAND there without a window",
         cli::StoreText(o.request.port)},
        {"--json", "", "the result as one JSON object (one a line with --follow)",
         cli::SetFlag(s.json)},
        {"--follow", "", "with status: one line per poll until interrupted",
         cli::SetFlag(s.follow)},
        {"--trace", "FILE", "write the serial line's traffic to FILE as it happens",
         cli::StoreText(o.tracePath)},
    };
}

}  // namespace

ParsedOrvanelOptions ParseOrvanelOptions(const std::vector<std::string>& args) {
    ParsedOrvanelOptions parsed;
    OrvanelOptions& options = parsed.options;
    Switches switches;
    const cli::ParsedCommandLine line = cli::ParseCommandLine(Table(options, switches), args, true);
    options.help = line.help;
    parsed.error = line.error;
    // Help returns before the checks below, so --help together with --json and no --port is not an
    // error.
    if (!parsed.error.empty() || options.help) {
        return parsed;
    }
    options.headless = !options.request.port.empty();
    if (options.headless) {
        options.request.json = switches.json;
        options.request.tracePath = options.tracePath;
        parsed.error = ParseHeadlessCommand(line.operands, switches.follow, options.request);
    } else if (switches.json || switches.follow) {
        // One switch is named at a time: with both given, the message is about --json.
        parsed.error = std::string(switches.json ? "--json" : "--follow") + " needs --port";
    } else if (line.operands.size() > 1) {
        parsed.error = "more than one file given";
    } else if (!line.operands.empty()) {
        options.filePath = line.operands.front();
    }
    return parsed;
}

std::string OrvanelUsage() {
    // The table needs somewhere to store values even when it serves just for its texts; nothing is
    // read back from these two.
    OrvanelOptions unusedOptions;
    Switches unusedSwitches;
    return cli::HelpText(
        "Usage: orvanel [FILE.sif | FILE.lcd] [--trace FILE]\n"
        "       orvanel --port " +
            std::string(cli::kPortValue) +
            " COMMAND [ARG] [--json] [--trace FILE]\n"
            "Without --port: the antenna controller's window. A .sif file is loaded as\n"
            "default data once the start-up connection is over, a .lcd file into the LCD\n"
            "font page at once. With --port: connects, runs COMMAND and exits, without a\n"
            "window; results go to standard output, progress and errors to standard error.\n",
        Table(unusedOptions, unusedSwitches),
        HeadlessCommandsHelp() +
            "\n"
            "Exit codes (with --port):\n"
            "  0    done\n"
            "  1    the unit refused, did not answer, or failed a check\n"
            "  2    usage error, or the --trace file cannot be written\n"
            "  3    the named file cannot be read or written\n"
            "  4    the serial port cannot be opened\n" +
            cli::kInterruptExitCodes);
}

}  // namespace orv
