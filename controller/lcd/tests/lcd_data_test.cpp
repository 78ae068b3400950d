/*
 * Checks ParseLcdFile, which copies chosen lines of a text file into fixed-width, space-padded
 * fields of one 272-byte block, and the kLcdFields table that lays the block out. The tests build
 * their input with FullFile, change single lines where needed, and compare byte ranges cut out
 * with Bytes.
 */
#include "controller/lcd/lcd_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

using Lcd = std::array<uint8_t, kLcdDataSize>;

// No range check: offset + n must stay within kLcdDataSize.
std::string Bytes(const Lcd& lcd, size_t offset, size_t n) {
    return std::string(lcd.begin() + offset, lcd.begin() + offset + n);
}

// Five headings and fourteen values, each value naming its own line.
std::vector<std::string> FullFile() {
    std::vector<std::string> lines;
    for (int line = 1; line <= 19; ++line) {
        const bool heading = line == 1 || line == 3 || line == 8 || line == 13 || line == 18;
        lines.push_back(heading ? "== any heading text ==" : "LINE " + std::to_string(line));
    }
    return lines;
}

TEST(LcdFile, ReadsTheFourteenFieldsIntoTheirOffsets) {
    Lcd lcd{};
    ParseLcdFile(FullFile(), lcd);
    const std::vector<std::pair<size_t, int>> offsetToLine = {
        {0, 2},    {20, 4},   {40, 5},   {60, 6},   {80, 7},   {100, 9}, {120, 10},
        {140, 11}, {160, 12}, {180, 14}, {200, 15}, {220, 16}, {240, 17}};
    for (const auto& [offset, line] : offsetToLine) {
        std::string expected = "LINE " + std::to_string(line);
        expected.resize(20, ' ');
        EXPECT_EQ(Bytes(lcd, offset, 20), expected) << offset;
    }
    EXPECT_EQ(Bytes(lcd, 260, 12), "LINE 19     ");
}

TEST(LcdFile, CutsPadsAndKeepsWhatAShortFileDoesNotReach) {
    Lcd lcd{};
    // A filler other than a space tells bytes the parser left alone from bytes it padded.
    lcd.fill('#');
    std::vector<std::string> lines = FullFile();
    lines[1] = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 characters: the first 20 are kept
    lines[3] = "SEVEN77";
    lines.resize(10);
    ParseLcdFile(lines, lcd);
    EXPECT_EQ(Bytes(lcd, 0, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(Bytes(lcd, 20, 7), "SEVEN77");
    EXPECT_EQ(Bytes(lcd, 27, 13), std::string(13, ' '));
    EXPECT_EQ(Bytes(lcd, 120, 20), "LINE 10" + std::string(13, ' '));
    EXPECT_EQ(Bytes(lcd, 140, 132), std::string(132, '#'));  // lines 11.. are missing
}

TEST(LcdFile, AnEmptySerialLineGivesSpacesAndBytesKeepTheirLow8Bits) {
    Lcd lcd{};
    std::vector<std::string> lines = FullFile();
    lines[18] = "";
    // The literal is split because a hex escape takes every hex digit that follows, so "\xFFab"
    // would not end after FF.
    lines[1] =
        "\xC4\xFF"
        "ab\rcd";  // the value ends at the CR
    lines.push_back("LINE 20 is ignored");
    ParseLcdFile(lines, lcd);
    EXPECT_EQ(Bytes(lcd, 260, 12), std::string(12, ' '));
    EXPECT_EQ(lcd[0], 0xC4);
    EXPECT_EQ(lcd[1], 0xFF);
    EXPECT_EQ(Bytes(lcd, 2, 18), "ab" + std::string(16, ' '));
}

TEST(LcdFields, CoverTheDataWithoutGapsInTransferOrder) {
    // Holds the end of the previous field, so a gap, an overlap or a wrong order fails at the
    // field where it starts.
    size_t next = 0;
    for (const LcdField& field : kLcdFields) {
        EXPECT_EQ(field.offset, next);
        next += field.width;
    }
    EXPECT_EQ(next, size_t{kLcdDataSize});
}

}  // namespace
}  // namespace orv
