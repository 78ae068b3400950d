// Bytes as text on serial-peer's control connection, for both ends of it: two lower-case hex
// digits a byte, no separators.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace orv::peer {

inline std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// Appends the bytes of `text` to `bytes`; false at an odd length or a pair that is not hex.
inline bool FromHex(const std::string& text, std::vector<uint8_t>& bytes) {
    if (text.size() % 2 != 0) {
        return false;
    }
    for (size_t i = 0; i < text.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const long value = std::strtol(pair.c_str(), &end, 16);
        if (*end != '\0') {
            return false;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

}  // namespace orv::peer
