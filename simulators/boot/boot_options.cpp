/*
 * Builds one option table for both parsing and help, so that an option added to it is accepted and
 * described alike. The entries write straight into the SimOptions and unit number given to Table,
 * which must therefore outlive it. ParseSimOptions lets the shared parser fill those fields, then
 * derives the antenna flag and checks the rule that spans two options.
 */
#include "simulators/boot/boot_options.h"

#include "cli/option_parser.h"
#include "updater/protocol/ident_word.h"

namespace orv::bootsim {
namespace {

std::vector<cli::Option> Table(SimOptions& o, int& unit) {
    using namespace cli;
    BootSettings& d = o.device;
    return WithReplayOptions(
        {
            {"--link", "PATH", "symbolic link to the pseudo-terminal to create",
             StoreText(o.linkPath)},
            {"--unit", "acu|antenna", "the unit to play (default acu)",
             StoreChoice(unit, {"acu", "antenna"})},
            {"--ident", "WORD",
             "identification word, eight ASCII characters (default " +
                 std::string(kDefaultIdentWord) + ")",
             [&d](const std::string& v) {
                 // Stored before it is checked: a refused word stays in the settings, and only the
                 // returned text, empty for a good word, tells the two apart.
                 d.ident = v;
                 return IsValidIdentWord(v) ? std::string() : "eight printable ASCII characters";
             }},
            {"--dump", "FILE", "write the programmed flash here at every finish command",
             StoreText(o.dumpPath)},
            {"--no-firmware-answer", "", "enter the bootloader without answering the request",
             SetFlag(d.firmwareAnswers, false)},
            {"--nak-at", "K", "refuse program block K (1-based) with a negative answer",
             StoreWhole(d.nakAtBlock, 1, 1000000)},
            {"--bad-crc-at", "K", "answer program block K with a broken CRC",
             StoreWhole(d.badCrcAtBlock, 1, 1000000)},
            {"--silent-at", "K", "do not answer program block K",
             StoreWhole(d.silentAtBlock, 1, 1000000)},
            {"--wrong-ident", "", "identify with another word", SetFlag(d.wrongIdent)},
            {"--wrong-address", "", "answer from unit address 2 (antenna unit only)",
             SetFlag(d.wrongAddress)},
        },
        o, "print what the unit does on standard error");
}

}  // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    int unit = 0;
    parsed.error = ParseSimCommandLine(Table(parsed.options, unit), args, parsed.options);
    // The choice is stored by its position in the list: 0 for acu, which also stands when --unit
    // is absent, and 1 for antenna.
    parsed.options.device.antenna = unit == 1;
    if (!parsed.error.empty() || parsed.options.help) {
        return parsed;
    }
    // Checked after the whole line is parsed, because --unit may follow --wrong-address.
    if (parsed.options.device.wrongAddress && !parsed.options.device.antenna) {
        parsed.error = "--wrong-address needs --unit antenna (only its frames carry an address)";
    }
    return parsed;
}

std::string SimUsage() {
    // Nothing is parsed here, but the table's entries need targets that live until the text is
    // built.
    SimOptions unusedOptions;
    int unusedUnit = 0;
    return cli::HelpText(
        "Usage: boot-sim --link PATH [options]\n"
        "An emulated ACU or antenna unit for tembrik: its running firmware answers the\n"
        "enter-bootloader request, its bootloader the connect burst, address, blocks,\n"
        "finish and start. Serves any number of updates in a row.\n",
        Table(unusedOptions, unusedUnit));
}

}  // namespace orv::bootsim
