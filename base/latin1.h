// Byte texts in controls: fixed-length byte fields show each byte as one character (Latin-1), and
// reading a control back takes the low 8 bits of each character. Everything else is UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orv {

// Every byte becomes the character of the same code (0x00..0xFF), encoded as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// A fixed-length field shown byte by byte up to its first zero byte (or its full length).
std::string FieldToUtf8(std::span<const char> field);
std::string FieldToUtf8(std::span<const uint8_t> field);

// The low 8 bits of each character of a UTF-8 text; a byte that is not valid UTF-8 is kept as is.
std::string Utf8ToLatin1(std::string_view text);

}  // namespace orv
