/*
 * Parses the command line into OrvanelOptions and prints the help from the same option table, so
 * an option added to Table appears in both.
 */
#include "controller/main/orvanel_options.h"

#include "cli/option_parser.h"

namespace orv {
namespace {

// Parsing writes through the table into `o`, which must therefore outlive it.
std::vector<cli::Option> Table(OrvanelOptions& o) {
    return {
        {"--trace", "FILE", "write the serial line's traffic to FILE as it happens",
         cli::StoreText(o.tracePath)},
    };
}

}  // namespace

ParsedOrvanelOptions ParseOrvanelOptions(const std::vector<std::string>& args) {
    ParsedOrvanelOptions parsed;
    const cli::ParsedCommandLine line = cli::ParseCommandLine(Table(parsed.options), args, true);
    parsed.options.help = line.help;
    parsed.error = line.error;
    // A parser error is kept in preference to this one. With "a.sif b.lcd" there are two operands,
    // so the error is set and filePath stays empty.
    if (parsed.error.empty() && line.operands.size() > 1) {
        parsed.error = "more than one file given";
    } else if (!line.operands.empty()) {
        parsed.options.filePath = line.operands.front();
    }
    return parsed;
}

std::string OrvanelUsage() {
    // Only gives the table something to refer to; its values are not read.
    OrvanelOptions unused;
    return cli::HelpText(
        "Usage: orvanel [FILE.sif | FILE.lcd] [--trace FILE]\n"
        "The antenna controller. A .sif file is loaded as default data once the start-up\n"
        "connection is over, a .lcd file into the LCD font page at once.\n",
        Table(unused));
}

}  // namespace orv
