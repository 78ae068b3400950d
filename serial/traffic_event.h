// One recorded event of the serial link and its line in a traffic log:
// `SECONDS DIR HEX...` with an optional note after two spaces. SECONDS has six decimals; DIR is
// '>' for bytes written to the unit, '<' for bytes read from it and '!' for a link event, whose
// line then says what happened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

enum class TrafficDirection : char { Written = '>', Read = '<', Link = '!' };

// The beginning of a link event's text that makes it the operator's mark ("mark: dish jumped").
inline constexpr std::string_view kMarkPrefix = "mark: ";

struct TrafficEvent {
    int64_t micros = 0;  // since the recording started
    TrafficDirection direction = TrafficDirection::Link;
    std::vector<uint8_t> bytes;  // written or read bytes; empty for a link event
    std::string text;            // the note of a frame line, or what happened on the link
};

// The bytes as two-digit upper-case hexadecimal separated by single blanks ("02 1A").
std::string HexText(const uint8_t* bytes, size_t count);

// `text` with every control character as '?': a text from outside (a device's strings, an
// operator's note) that must stay on one line of a log.
std::string OneLineText(std::string_view text);

// Microseconds as SECONDS with six decimals ("12.000345").
std::string SecondsText(int64_t micros);

// The event's line, without a line break.
std::string FormatTrafficLine(const TrafficEvent& event);

}  // namespace orv
