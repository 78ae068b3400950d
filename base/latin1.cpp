/*
 * Converts between single-byte text and UTF-8, with a result for malformed input too. Going out, a
 * byte turns into one or two UTF-8 bytes; coming back, a character is decoded and cut to its low
 * byte, so what Latin1ToUtf8 made returns unchanged. The field overloads find the end of the text
 * and pass it on.
 */
#include "base/latin1.h"

#include <algorithm>

namespace orv {

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            // The top two bits go into the lead byte and the low six into the continuation byte:
            // 0xE9 gives 0xC3 0xA9.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

std::string FieldToUtf8(std::span<const char> field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return Latin1ToUtf8(std::string_view(field.data(), static_cast<size_t>(end - field.begin())));
}

std::string FieldToUtf8(std::span<const uint8_t> field) {
    return FieldToUtf8(
        std::span<const char>(reinterpret_cast<const char*>(field.data()), field.size()));
}

namespace {

// Length of the UTF-8 sequence that starts with `lead`, 0 when `lead` cannot start one.
size_t SequenceLength(uint8_t lead) {
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

std::string Utf8ToLatin1(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        const size_t length = lead < 0x80 ? 1 : SequenceLength(lead);
        // The length is tested first, so the loop below cannot read past the end of the text.
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (static_cast<uint8_t>(text[i + k]) & 0xC0) == 0x80;
        }
        if (!valid) {
            // Steps on by one byte only, so the byte after a bad lead is tried as a start of its
            // own: 0xC3 followed by "A" keeps both.
            bytes += text[i++];
            continue;
        }
        // The mask keeps the lead's payload bits, 0x0F for a length of 3. For E2 82 AC the code
        // grows from 0x2 to 0x82 to 0x20AC, and the byte stored is 0xAC.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            code = (code << 6) | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        }
        bytes += static_cast<char>(code & 0xFF);
        i += length;
    }
    return bytes;
}

}  // namespace orv
