/*
 * Turns tembrik's arguments into options and a run mode, and builds the help text. Parsing and
 * help share one option table, so an option added there appears in both. The parser fills the
 * options through the table's setters; the rules that involve several arguments at once are
 * checked afterwards.
 */
#include "updater/headless/tembrik_options.h"

#include "cli/option_parser.h"
#include "cli/system_words.h"
#include "updater/protocol/boot_sequence.h"

namespace orv {
namespace {

// The --ident setter keeps a reference to `o`, so `o` must outlive the returned table.
std::vector<cli::Option> Table(TembrikOptions& o) {
    using namespace cli;
    return {
        {"--port", cli::kPortValue, cli::kPortHelp, StoreText(o.port)},
        {"--flash", "FILE", "Intel HEX image to program", StoreText(o.hexPath)},
        {"--ident", "WORD",
         "the bootloader's identification word, eight ASCII characters\n(default " +
             std::string(kDefaultIdentWord) + ")",
         [&o](const std::string& v) {
             // The word is stored even when it is refused; the returned text is then the error,
             // and an empty one accepts the word.
             o.ident = v;
             return IsValidIdentWord(v) ? std::string() : "eight printable ASCII characters";
         }},
        {"--trace", "FILE", "write the serial line's traffic to FILE as it happens",
         StoreText(o.tracePath)},
    };
}

}  // namespace

ParsedTembrikOptions ParseTembrikOptions(const std::vector<std::string>& args) {
    ParsedTembrikOptions parsed;
    TembrikOptions& options = parsed.options;
    const cli::ParsedCommandLine line = cli::ParseCommandLine(Table(options), args, true);
    parsed.error = line.error;
    // Comes before the checks below, so a request for help is not turned down over, say, a --port
    // without --flash.
    if (line.help) {
        options.mode = TembrikMode::Help;
        return parsed;
    }
    if (!parsed.error.empty()) {
        return parsed;
    }
    // Must be taken before a plain argument is copied into hexPath; read later, that argument
    // would count as --flash and select the headless mode.
    const bool flashGiven = !options.hexPath.empty();
    if (line.operands.size() > 1) {
        parsed.error = "more than one HEX file given";
    } else if (flashGiven && !line.operands.empty()) {
        // The two sides differ when exactly one of --flash and --port was given. With --port
        // alone, false != true holds and the message asks for --flash.
        parsed.error = "a HEX file given both with --flash and alone";
    } else if (flashGiven != !options.port.empty()) {
        parsed.error = flashGiven ? "--flash needs --port" : "--port needs --flash";
    } else if (!line.operands.empty()) {
        // Reached only when neither --flash nor --port was given, so the file is one for the
        // window to load.
        options.hexPath = line.operands.front();
    }
    options.mode = flashGiven ? TembrikMode::Headless : TembrikMode::Window;
    return parsed;
}

std::string TembrikUsage() {
    // The table needs an options object to bind its setters to, though only its texts are wanted
    // here.
    TembrikOptions unused;
    const std::string port = cli::kPortValue;
    return cli::HelpText(
        "Usage: tembrik [FILE.hex] [--ident WORD] [--trace FILE]\n"
        "       tembrik --port " +
            port +
            " --flash FILE.hex [--ident WORD] [--trace FILE]\n"
            "\n"
            "Without --flash: the updater window, with FILE.hex loaded when given.\n"
            "With --flash: flashes FILE.hex through the serial port " +
            port +
            " without a window,\n"
            "printing the status log on standard output (and a progress line on standard\n"
            "error when that is a terminal).\n",
        Table(unused),
        "Exit codes:\n"
        "  0    the image was programmed and the application started\n"
        "  1    the update failed (no, negative, wrong or corrupted answer)\n"
        "  2    usage error, the window mode is not available, or the --trace file cannot\n"
        "       be written (also when the image was programmed)\n"
        "  3    the HEX file cannot be read, fails, is empty or has no end-of-file record\n"
        "  4    the serial port cannot be opened\n" +
            std::string(cli::kInterruptExitCodes));
}

}  // namespace orv
