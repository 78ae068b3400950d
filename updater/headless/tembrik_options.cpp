#include "updater/headless/tembrik_options.h"

#include "updater/protocol/boot_sequence.h"

namespace orv {

ParsedTembrikOptions ParseTembrikOptions(const std::vector<std::string>& args) {
    ParsedTembrikOptions parsed;
    TembrikOptions& options = parsed.options;
    bool flashGiven = false;
    bool plainGiven = false;
    auto fail = [&](const std::string& error) {
        parsed.error = error;
        return parsed;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.mode = TembrikMode::Help;
            return parsed;
        }
        if (arg == "--port" || arg == "--flash" || arg == "--ident") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                return fail(arg + " needs a value");
            }
            const std::string& value = args[++i];
            if (arg == "--port") {
                options.port = value;
            } else if (arg == "--flash") {
                options.hexPath = value;
                flashGiven = true;
            } else {
                if (!IsValidIdentWord(value)) {
                    return fail("--ident needs eight printable ASCII characters");
                }
                options.ident = value;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return fail("unknown option " + arg);
        } else if (plainGiven) {
            return fail("more than one HEX file given");
        } else {
            options.hexPath = arg;
            plainGiven = true;
        }
    }
    if (flashGiven && plainGiven) {
        return fail("a HEX file given both with --flash and alone");
    }
    if (flashGiven != !options.port.empty()) {
        return fail(flashGiven ? "--flash needs --port" : "--port needs --flash");
    }
    options.mode = flashGiven ? TembrikMode::Headless : TembrikMode::Window;
    return parsed;
}

std::string TembrikUsage() {
    return "Usage: tembrik [FILE.hex] [--ident WORD]\n"
           "       tembrik --port PATH --flash FILE.hex [--ident WORD]\n"
           "\n"
           "Without --flash: the updater window, with FILE.hex loaded when given.\n"
           "With --flash: flashes FILE.hex through the serial port PATH without a window,\n"
           "printing the status log on standard output (and a progress line on standard\n"
           "error when that is a terminal).\n"
           "\n"
           "  --port PATH     serial port (a name without a slash means /dev/NAME)\n"
           "  --flash FILE    Intel HEX image to program\n"
           "  --ident WORD    the bootloader's identification word, eight ASCII characters\n"
           "                  (default " +
           std::string(kDefaultIdentWord) +
           ")\n"
           "  --help          this text\n"
           "\n"
           "Exit codes:\n"
           "  0    the image was programmed and the application started\n"
           "  1    the update failed (no, negative, wrong or corrupted answer)\n"
           "  2    usage error, or the window mode is not available\n"
           "  3    the HEX file cannot be read, fails, is empty or has no end-of-file record\n"
           "  4    the serial port cannot be opened\n"
           "  130  interrupted (SIGINT); 143 terminated (SIGTERM)\n";
}

}  // namespace orv
