/*
 * Checks the byte conversion in both directions, then the cases where they are not mirror images:
 * characters above U+00FF, which lose their high bits, and bytes that form no UTF-8. The field
 * test covers a full field and a zero byte in the middle or at the start.
 */
#include "base/latin1.h"

#include <gtest/gtest.h>

#include <array>

namespace orv {
namespace {

using namespace std::string_literals;

TEST(Latin1, EveryByteRoundTripsThroughUtf8) {
    std::string bytes;
    // Starts at 1, so 255 bytes are tried: 127 below 0x80 and 128 above, 383 bytes in UTF-8.
    for (int b = 1; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    const std::string text = Latin1ToUtf8(bytes);
    EXPECT_EQ(text.size(), 127u + 2u * 128u);  // ASCII stays one byte, the rest take two
    EXPECT_EQ(Utf8ToLatin1(text), bytes);
}

TEST(Latin1, HighBytesShowAsTheirCharacters) {
    EXPECT_EQ(Latin1ToUtf8("\xB0\xE9"), "\u00B0\u00E9");  // degree sign, e acute
}

TEST(Latin1, FieldStopsAtItsFirstZeroByte) {
    // No zero byte here, so all eight bytes show, trailing spaces included.
    const std::array<char, 8> padded{'A', 'B', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_EQ(FieldToUtf8(padded), "AB      ");
    const std::array<uint8_t, 6> terminated{'A', 0xC4, 0, 'X', 'Y', 'Z'};
    EXPECT_EQ(FieldToUtf8(terminated), "A\u00C4");
    const std::array<char, 3> empty{0, 'Q', 'R'};
    EXPECT_EQ(FieldToUtf8(empty), "");
}

TEST(Latin1, ReadingBackKeepsTheLowEightBitsOfEachCharacter) {
    EXPECT_EQ(Utf8ToLatin1("Ab\u00FF"), "Ab\xFF");
    EXPECT_EQ(Utf8ToLatin1("\u0141"), "\x41");       // U+0141 -> 0x41
    EXPECT_EQ(Utf8ToLatin1("\u20AC"), "\xAC");       // euro sign U+20AC -> 0xAC
    // The s suffix keeps the zero byte as a string of length 1; without it the literal would
    // compare as empty.
    EXPECT_EQ(Utf8ToLatin1("\U0001F600"), "\x00"s);  // U+1F600 -> 0x00
}

TEST(Latin1, BytesThatAreNotUtf8StayAsTheyAre) {
    // The literal is split because a hex escape takes in the hex digits that follow, and "b" is
    // one.
    EXPECT_EQ(Utf8ToLatin1("a\xFF"
                           "b"),
              "a\xFF"
              "b");
    EXPECT_EQ(Utf8ToLatin1("\xC3"), "\xC3");  // truncated sequence at the end
    EXPECT_EQ(Utf8ToLatin1("\xC3"
                           "A"),
              "\xC3"
              "A");
}

}  // namespace
}  // namespace orv
