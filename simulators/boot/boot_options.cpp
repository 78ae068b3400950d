#include "simulators/boot/boot_options.h"

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "updater/protocol/ident_word.h"

namespace orv::bootsim {
namespace {

using Apply = std::function<bool(SimOptions&, const std::string&)>;

struct Flag {
    const char* name;
    bool takesValue;
    Apply apply;  // stores the value; false when it is not acceptable
};

Apply Block(int BootSettings::*field) {
    return [=](SimOptions& o, const std::string& text) {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || errno != 0 || value < 1 || value > 1000000) {
            return false;
        }
        o.device.*field = static_cast<int>(value);
        return true;
    };
}

Apply Set(bool BootSettings::*field, bool value) {
    return [=](SimOptions& o, const std::string&) {
        o.device.*field = value;
        return true;
    };
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> kFlags = {
        {"--link", true,
         [](SimOptions& o, const std::string& v) { return !(o.linkPath = v).empty(); }},
        {"--unit", true,
         [](SimOptions& o, const std::string& v) {
             o.device.antenna = v == "antenna";
             return v == "acu" || v == "antenna";
         }},
        {"--ident", true,
         [](SimOptions& o, const std::string& v) {
             o.device.ident = v;
             return IsValidIdentWord(v);
         }},
        {"--dump", true,
         [](SimOptions& o, const std::string& v) { return !(o.dumpPath = v).empty(); }},
        {"--no-firmware-answer", false, Set(&BootSettings::firmwareAnswers, false)},
        {"--nak-at", true, Block(&BootSettings::nakAtBlock)},
        {"--bad-crc-at", true, Block(&BootSettings::badCrcAtBlock)},
        {"--silent-at", true, Block(&BootSettings::silentAtBlock)},
        {"--wrong-ident", false, Set(&BootSettings::wrongIdent, true)},
        {"--wrong-address", false, Set(&BootSettings::wrongAddress, true)},
        {"--verbose", false, [](SimOptions& o, const std::string&) { return o.verbose = true; }},
        {"--help", false, [](SimOptions& o, const std::string&) { return o.help = true; }},
    };
    return kFlags;
}

}  // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags()) {
            if (args[i] == candidate.name) {
                flag = &candidate;
            }
        }
        if (flag == nullptr) {
            parsed.error = "unknown argument " + args[i];
            return parsed;
        }
        std::string value;
        if (flag->takesValue) {
            if (i + 1 >= args.size()) {
                parsed.error = std::string(flag->name) + " needs a value";
                return parsed;
            }
            value = args[++i];
        }
        if (!flag->apply(parsed.options, value)) {
            parsed.error = "bad value for " + std::string(flag->name) + ": " + value;
            return parsed;
        }
    }
    if (parsed.options.help) {
        return parsed;
    }
    if (parsed.options.linkPath.empty()) {
        parsed.error = "--link PATH is required";
    } else if (parsed.options.device.wrongAddress && !parsed.options.device.antenna) {
        parsed.error = "--wrong-address needs --unit antenna (only its frames carry an address)";
    }
    return parsed;
}

std::string SimUsage() {
    return "Usage: boot-sim --link PATH [options]\n"
           "An emulated ACU or antenna unit for tembrik: its running firmware answers the\n"
           "enter-bootloader request, its bootloader the connect burst, address, blocks,\n"
           "finish and start. Serves any number of updates in a row.\n"
           "\n"
           "  --link PATH            symbolic link to the pseudo-terminal to create\n"
           "  --unit acu|antenna     the unit to play (default acu)\n"
           "  --ident WORD           identification word, eight ASCII characters (default " +
           std::string(kDefaultIdentWord) +
           ")\n"
           "  --dump FILE            write the programmed flash here at every finish command\n"
           "  --no-firmware-answer   enter the bootloader without answering the request\n"
           "  --nak-at K             refuse program block K (1-based) with a negative answer\n"
           "  --bad-crc-at K         answer program block K with a broken CRC\n"
           "  --silent-at K          do not answer program block K\n"
           "  --wrong-ident          identify with another word\n"
           "  --wrong-address        answer from unit address 2 (antenna unit only)\n"
           "  --verbose              print what the unit does on standard error\n"
           "  --help                 this text\n";
}

}  // namespace orv::bootsim
