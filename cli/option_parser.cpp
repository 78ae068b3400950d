/*
 * Walks the arguments once from left to right, looks each option up in the caller's table and
 * hands its value to that row's store function. The functions at the end build those stores: each
 * holds a reference to a caller's variable, writes it only when the text is accepted, and
 * otherwise returns the wording that completes the error message. The variables must therefore
 * outlive the table. Parsing stops at the first error, but values stored before it stay stored.
 */
#include "cli/option_parser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace orv::cli {
namespace {

// Help is not a row of the table, so the parser and the help text both handle it by these names.
const char* const kHelpName = "--help";
const char* const kHelpAlias = "-h";

// The match is exact and the first row with the name wins. The result points into `options`, or is
// null for an unknown name.
const Option* Find(const std::vector<Option>& options, const std::string& name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const Option& option) { return option.name == name; });
    return found == options.end() ? nullptr : &*found;
}

bool IsHelp(const std::string& arg) {
    return arg == kHelpName || arg == kHelpAlias;
}

std::string Synopsis(const Option& option) {
    return option.valueName.empty() ? option.name : option.name + " " + option.valueName;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<Option>& options,
                                   const std::vector<std::string>& args, bool operandsAllowed) {
    ParsedCommandLine parsed;
    // This scan covers every argument, even one after "--" or in the place of a value, so `--link
    // -h` asks for help and stores nothing.
    if (std::any_of(args.begin(), args.end(), IsHelp)) {
        parsed.help = true;
        return parsed;
    }
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" needs its own test because it also starts with a dash. Once "--" was seen,
        // everything lands here, including a second "--".
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (!operandsAllowed) {
                parsed.error = "unexpected argument '" + arg + "'";
                return parsed;
            }
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Only the first '=' splits, so `--link=/tmp/a=b` gives the value "/tmp/a=b". A
        // single-dash argument is looked up whole.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        const Option* option = Find(options, name);
        if (option == nullptr) {
            parsed.error = "unknown option '" + name + "'";
            return parsed;
        }
        if (option->valueName.empty()) {
            // An optional tells "no value" from an empty one, so `--verbose=` is refused too.
            if (value) {
                parsed.error = name + " takes no value";
                return parsed;
            }
            value = "";
        } else {
            // The next argument is taken whatever it looks like, and the increment keeps the loop
            // from reading it again. `--link=` already has a value, though empty, and takes
            // nothing.
            if (!value && i + 1 < args.size()) {
                value = args[++i];
            }
            if (!value || value->empty()) {
                parsed.error = name + " needs a value (" + option->valueName + ")";
                return parsed;
            }
        }
        if (const std::string refusal = option->store(*value); !refusal.empty()) {
            parsed.error = "bad value '" + *value + "' for " + name + ": expected " + refusal;
            return parsed;
        }
    }
    return parsed;
}

std::string HelpText(const std::string& intro, const std::vector<Option>& options,
                     const std::string& outro) {
    size_t width = std::string(kHelpName).size();
    for (const Option& option : options) {
        width = std::max(width, Synopsis(option).size());
    }
    // Two blanks, the widest synopsis and two more: a widest synopsis of 18 characters puts the
    // help at column 22.
    const std::string indent(2 + width + 2, ' ');
    std::string text = intro + "\n";
    auto addLine = [&](const std::string& synopsis, const std::string& help) {
        text += "  " + synopsis + std::string(width + 2 - synopsis.size(), ' ');
        for (const char c : help) {
            text += c;
            if (c == '\n') {
                text += indent;
            }
        }
        text += '\n';
    };
    for (const Option& option : options) {
        addLine(Synopsis(option), option.help);
    }
    addLine(std::string(kHelpAlias) + ", " + kHelpName, "print this text");
    if (!outro.empty()) {
        text += "\n" + outro;
    }
    return text;
}

StoreValue StoreText(std::string& field) {
    return [&field](const std::string& text) {
        field = text;
        return std::string();
    };
}

// The text is ignored; passing false as `value` makes a switch that clears its field.
StoreValue SetFlag(bool& field, bool value) {
    return [&field, value](const std::string&) {
        field = value;
        return std::string();
    };
}

StoreValue StoreWhole(long& field, long min, long max) {
    return [&field, min, max](const std::string& text) {
        // strtol would skip leading blanks and take a sign: only digits (after a minus) count.
        const size_t digits = text.starts_with('-') ? 1 : 0;
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(text.c_str(), &end, 10);
        // A lone "-" fails the size test and "2x" leaves `end` on the x. Overflow shows only in
        // errno, which strtol never clears itself, hence the reset above.
        if (text.size() <= digits || !std::isdigit(static_cast<unsigned char>(text[digits])) ||
            *end != '\0' || errno != 0 || value < min || value > max) {
            return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        }
        field = value;
        return std::string();
    };
}

StoreValue StoreSeconds(std::optional<double>& field) {
    return [&field](const std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod accepts "nan" and "inf" as well. A nan would pass both range comparisons, so the
        // isfinite test is what refuses it.
        if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || *end != '\0' ||
            !std::isfinite(value) || value < 0 || value > 1e6) {
            return std::string("a number of seconds from 0 to 1000000");
        }
        field = value;
        return std::string();
    };
}

// The stored number is the word's position, so reordering `words` changes what callers read.
StoreValue StoreChoice(int& field, std::vector<std::string> words) {
    return [&field, words = std::move(words)](const std::string& text) {
        const auto found = std::find(words.begin(), words.end(), text);
        if (found == words.end()) {
            std::string refusal = "one of";
            for (const std::string& word : words) {
                // Comparing addresses rather than texts finds the first word, giving "one of acu,
                // antenna".
                refusal += (&word == &words.front() ? " " : ", ") + word;
            }
            return refusal;
        }
        field = static_cast<int>(found - words.begin());
        return std::string();
    };
}

}  // namespace orv::cli
