/*
 * Builds the one-line log text of a traffic event: FormatTrafficLine joins the time from
 * SecondsText, the direction character, the bytes from HexText and any text.
 */
#include "serial/traffic_event.h"

#include <cinttypes>
#include <cstdio>

namespace orv {

std::string HexText(const uint8_t* bytes, size_t count) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(3 * count);
    for (size_t i = 0; i < count; ++i) {
        if (i != 0) {
            text += ' ';
        }
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::string OneLineText(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and turn
        // into '?', which would destroy UTF-8 text.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return line;
}

std::string SecondsText(int64_t micros) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%" PRId64 ".%06" PRId64, micros / 1000000,
                  micros % 1000000);
    return seconds;
}

std::string FormatTrafficLine(const TrafficEvent& event) {
    std::string line = SecondsText(event.micros);
    line += ' ';
    line += static_cast<char>(event.direction);
    if (!event.bytes.empty()) {
        line += ' ';
        line += HexText(event.bytes.data(), event.bytes.size());
    }
    if (!event.text.empty()) {
        // The second blank separates a note from the bytes, even one like "AB CD".
        line += event.direction == TrafficDirection::Link ? " " : "  ";
        line += event.text;
    }
    return line;
}

}  // namespace orv
