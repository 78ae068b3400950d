// A command line read against a table of options. Each row names an option, the value it takes
// (if any), one line of help and how the value is stored; the parser gives every program the
// same behaviour: `--name value` and `--name=value`, the same wording for unknown options,
// missing values and bad values, and `--help` (also `-h`) printed from the table.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv::cli {

// Stores an option's value; returns an empty text when it was accepted, otherwise what a value
// must be ("a whole number from 1 to 1000000"). A switch is called with an empty text.
using StoreValue = std::function<std::string(const std::string& value)>;

struct Option {
    std::string name;       // "--link"
    std::string valueName;  // "PATH" as shown by --help; empty for a switch
    std::string help;       // one line (a '\n' continues it, indented)
    StoreValue store;
};

struct ParsedCommandLine {
    bool help = false;                  // --help or -h was given: nothing else was checked
    std::string error;                  // empty when the command line was accepted
    std::vector<std::string> operands;  // arguments that are not options, in order
};

// Reads `args` (without the program name) against `options`. Operands are refused unless
// `operandsAllowed`. A lone "-" is an operand; "--" ends the options. Stops at the first error.
ParsedCommandLine ParseCommandLine(const std::vector<Option>& options,
                                   const std::vector<std::string>& args,
                                   bool operandsAllowed = false);

// The --help text: `intro` (usage lines and description, ending in a newline), a blank line, one
// line per option and --help, then `outro` after a blank line when it is not empty.
std::string HelpText(const std::string& intro, const std::vector<Option>& options,
                     const std::string& outro = {});

// Value stores for the table.
StoreValue StoreText(std::string& field);  // any text but an empty one
StoreValue SetFlag(bool& field, bool value = true);
// A whole number from `min` to `max`, in decimal.
StoreValue StoreWhole(long& field, long min, long max);
template <typename T>
StoreValue StoreWhole(T& field, long min, long max) {
    return [&field, min, max](const std::string& text) {
        long value = 0;
        std::string refusal = StoreWhole(value, min, max)(text);
        if (refusal.empty()) {
            field = static_cast<T>(value);
        }
        return refusal;
    };
}
// A number of seconds from 0 to 1000000 (fractions allowed).
StoreValue StoreSeconds(std::optional<double>& field);
// One of `words`; the field gets the word's index.
StoreValue StoreChoice(int& field, std::vector<std::string> words);

}  // namespace orv::cli
