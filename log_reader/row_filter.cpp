/*
 * Decides row by row whether the reader shows it. Time and direction are tested first and apply to
 * all kinds of rows; a code then narrows the choice to frames.
 */
#include "log_reader/row_filter.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orv {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // Both ends are given, so texts of different lengths are unequal and a prefix does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The number `text` is written as (decimal, or hexadecimal after 0x), else -1.
long CodeNumber(const std::string& text) {
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string digits = hex ? text.substr(2) : text;
    // Four digits at most keep strtol in range; "0x" alone has none and gives -1.
    if (digits.empty() || digits.size() > 4 ||
        !std::all_of(digits.begin(), digits.end(), [hex](char c) {
            return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                       : std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        return -1;
    }
    // The base is explicit, so "014" is 14 and not octal.
    return std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);
}

}  // namespace

bool RowFilter::Keeps(const SessionRow& row) const {
    const double seconds = static_cast<double>(row.micros) / 1e6;
    if ((fromSeconds && seconds < *fromSeconds) || (toSeconds && seconds > *toSeconds) ||
        (direction && row.direction != *direction)) {
        return false;
    }
    if (code.empty()) {
        return true;
    }
    if (row.kind != RowKind::Frame) {
        return false;
    }
    const long number = CodeNumber(code);
    // The check for >= 0 keeps a text that is no number from matching frames whose code is -1.
    return (number >= 0 && row.frame.code == number) ||
           SameIgnoringCase(code, row.frame.exchange) || SameIgnoringCase(code, row.frame.name);
}

}  // namespace orv
