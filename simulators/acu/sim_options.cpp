#include "simulators/acu/sim_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace orv::acusim {

namespace {

std::optional<long> WholeNumber(const std::string& text, long min, long max) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> Seconds(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(value) || value < 0 || value > 1e6) {
        return std::nullopt;
    }
    return value;
}

struct Flag {
    const char* name;
    bool takesValue;
    // Stores the value; false when it is not acceptable.
    std::function<bool(SimOptions&, const std::string&)> apply;
};

template <typename T>
std::function<bool(SimOptions&, const std::string&)> Count(T SimOptions::*field, long min,
                                                           long max) {
    return [=](SimOptions& o, const std::string& value) {
        const auto n = WholeNumber(value, min, max);
        if (n) {
            o.*field = static_cast<T>(*n);
        }
        return n.has_value();
    };
}

std::function<bool(SimOptions&, const std::string&)> Time(
    std::optional<double> SimOptions::*field) {
    return [=](SimOptions& o, const std::string& value) {
        o.*field = Seconds(value);
        return (o.*field).has_value();
    };
}

std::function<bool(SimOptions&, const std::string&)> Switch(bool SimOptions::*field) {
    return [=](SimOptions& o, const std::string&) { return o.*field = true; };
}

const std::vector<Flag>& Flags() {
    static const std::vector<Flag> kFlags = {
        {"--link", true,
         [](SimOptions& o, const std::string& v) { return !(o.linkPath = v).empty(); }},
        {"--drop-every", true, Count(&SimOptions::dropEvery, 1, 1000000)},
        {"--corrupt-every", true, Count(&SimOptions::corruptEvery, 1, 1000000)},
        {"--split", false, Switch(&SimOptions::split)},
        {"--noise", false, Switch(&SimOptions::noise)},
        {"--delay", true, Count(&SimOptions::delayMs, 0, 600000)},
        {"--silent", false, Switch(&SimOptions::silent)},
        {"--hangup-after", true, Time(&SimOptions::hangupAfterS)},
        {"--load-begin-after", true, Time(&SimOptions::loadBeginAfterS)},
        {"--diagnosis-fail", true, Count(&SimOptions::failingDiagnosisItem, 0, 10)},
        {"--verbose", false, Switch(&SimOptions::verbose)},
        {"--help", false, Switch(&SimOptions::help)},
    };
    return kFlags;
}

}  // namespace

ParsedOptions ParseSimOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        const Flag* flag = nullptr;
        for (const Flag& candidate : Flags()) {
            if (name == candidate.name) {
                flag = &candidate;
            }
        }
        if (flag == nullptr) {
            parsed.error = "unknown option '" + args[i] + "'";
            return parsed;
        }
        if (flag->takesValue && !value) {
            if (i + 1 >= args.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            value = args[++i];
        } else if (!flag->takesValue && value) {
            parsed.error = name + " takes no value";
            return parsed;
        }
        if (!flag->apply(parsed.options, value.value_or(""))) {
            parsed.error = "bad value '" + *value + "' for " + name;
            return parsed;
        }
    }
    if (!parsed.options.help && parsed.options.linkPath.empty()) {
        parsed.error = "--link PATH is required";
    }
    return parsed;
}

std::string SimUsage() {
    return "Usage: acu-sim --link PATH [options]\n"
           "Emulates an antenna control unit on a pseudo-terminal whose slave side is linked at\n"
           "PATH; serves until SIGINT or SIGTERM. SIGUSR1 makes it send DATA_LOAD_BEGIN.\n"
           "\n"
           "  --link PATH             symbolic link to create (an old link there is replaced)\n"
           "  --drop-every N          do not send every Nth frame\n"
           "  --corrupt-every N       send every Nth frame with a wrong checksum\n"
           "  --split                 write frames in pieces of 1 to 3 bytes, 5 ms apart\n"
           "  --noise                 write 1 to 4 random bytes (never 0x02) before each frame\n"
           "  --delay MS              send every frame MS milliseconds late\n"
           "  --silent                never send anything\n"
           "  --hangup-after S        S seconds after the first CONNECT close the line and exit\n"
           "  --load-begin-after S    S seconds after the first CONNECT send DATA_LOAD_BEGIN\n"
           "  --diagnosis-fail K      report diagnosis item K (1..10) as failed\n"
           "  --verbose               print every frame received and sent, decoded, to stderr\n"
           "  --help                  print this text\n"
           "\n"
           "Faults count every frame sent: answers and the frames the ACU sends by itself.\n";
}

}  // namespace orv::acusim
