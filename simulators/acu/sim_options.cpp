/*
 * Turns the arguments of acu-sim into a SimOptions and builds the help text from the same option
 * table, so one entry both parses and documents an option. The entries store into the SimOptions
 * that Table was given, so that object must outlive the table. Parsing runs first, then the one
 * check here that spans two options.
 */
#include "simulators/acu/sim_options.h"

#include "cli/option_parser.h"

namespace orv::acusim {

namespace {

std::vector<cli::Option> Table(SimOptions& o) {
    using namespace cli;
    // --drop-every and --corrupt-every start at 1, so their 0 (never) comes only from the default;
    // --delay and --diagnosis-fail also take 0, which spells out their default.
    std::vector<Option> table = WithReplayOptions(
        {
            {"--link", "PATH", "symbolic link to create (an old link there is replaced)",
             StoreText(o.linkPath)},
            {"--drop-every", "N", "do not send every Nth frame",
             StoreWhole(o.dropEvery, 1, 1000000)},
            {"--corrupt-every", "N", "send every Nth frame with a wrong checksum",
             StoreWhole(o.corruptEvery, 1, 1000000)},
            {"--split", "", "write frames in pieces of 1 to 3 bytes, 5 ms apart", SetFlag(o.split)},
            {"--noise", "", "write 1 to 4 random bytes (never 0x02) before each frame",
             SetFlag(o.noise)},
            {"--delay", "MS", "send every frame MS milliseconds late",
             StoreWhole(o.delayMs, 0, 600000)},
            {"--silent", "", "never send anything", SetFlag(o.silent)},
            {"--hangup-after", "S", "S seconds after the first CONNECT close the line and exit",
             StoreSeconds(o.hangupAfterS)},
            {"--load-begin-after", "S", "S seconds after the first CONNECT send DATA_LOAD_BEGIN",
             StoreSeconds(o.loadBeginAfterS)},
            {"--diagnosis-fail", "K", "report diagnosis item K (1..10) as failed",
             StoreWhole(o.failingDiagnosisItem, 0, 10)},
        },
        o,
        "print every frame received and sent, decoded, to stderr\n"
        "(a frame kept off the line by --drop-every or --silent is marked so)");
    // Added once WithReplayOptions has returned, so this entry stands last in the table.
    table.push_back({"--model", "",
                     "replay: the ACU's model answers the requests the record cannot answer\n"
                     "(a handshake the log lacks, a command after its end; --verbose tells each)",
                     SetFlag(o.model)});
    return table;
}

}  // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    parsed.error = ParseSimCommandLine(Table(parsed.options), args, parsed.options);
    // Checked after the whole line is parsed, because --replay may follow --model; an error
    // already found is kept.
    if (parsed.error.empty() && parsed.options.model && parsed.options.replayPath.empty()) {
        parsed.error = "--model needs --replay FILE";
    }
    return parsed;
}

std::string SimUsage() {
    // The table's entries need an object to bind to even when only their help is wanted; no
    // argument is parsed into this one.
    SimOptions unused;
    return cli::HelpText(
        "Usage: acu-sim --link PATH [options]\n"
        "Emulates an antenna control unit on a pseudo-terminal whose slave side is linked at\n"
        "PATH; serves until SIGINT or SIGTERM. SIGUSR1 makes it send DATA_LOAD_BEGIN.\n",
        Table(unused),
        "Faults count every frame sent: answers and the frames the ACU sends by itself.\n");
}

}  // namespace orv::acusim
