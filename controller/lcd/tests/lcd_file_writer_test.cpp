/*
 * Checks the .lcd writer mainly by round trip: a set of texts is written into a scratch directory,
 * then parsed again or compared as raw bytes with a known file. The fixture gives each test that
 * directory and removes it afterwards. The refusal and all-zero cases also look at the generated
 * text directly, without a file in between.
 */
#include "controller/lcd/lcd_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "controller/defaults/text_lines.h"
#include "controller/lcd/lcd_data.h"
#include "controller/model/controller_data.h"

namespace orv {
namespace {

using Lcd = std::array<uint8_t, kLcdDataSize>;
namespace fs = std::filesystem;

std::string FileBytes(const std::string& path) {
    // Binary mode keeps CR LF as stored, so a comparison also covers the line ends.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A failed read is recorded as a test failure and yields an all-zero set, so the caller still runs
// on.
Lcd ReadBack(const std::string& path) {
    Lcd lcd{};
    const auto lines = ReadTextFileLines(path, kLcdFileLastLine);
    EXPECT_TRUE(lines.has_value());
    if (lines) {
        ParseLcdFile(*lines, lcd);
    }
    return lcd;
}

class LcdFileWriterTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        m_Dir = fs::temp_directory_path() / ("lcd-writer-" + std::to_string(::getpid()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    std::string File(const std::string& name) const { return (m_Dir / name).string(); }
    fs::path m_Dir;
};

// The sample file, written by hand with the same headings, comes out byte for byte.
TEST_F(LcdFileWriterTest, TheSampleFileIsWrittenAsItStands) {
    const std::string sample = std::string(SAMPLES_DIR) + "/acu_texts.lcd";
    const Lcd lcd = ReadBack(sample);
    const std::string path = File("out.lcd");
    std::string error;
    ASSERT_TRUE(WriteLcdFile(path, lcd, &error)) << error;
    EXPECT_EQ(FileBytes(path), FileBytes(sample));
}

// Any bytes but CR and LF, blanks inside and at the start included, read back unchanged.
TEST_F(LcdFileWriterTest, WhatIsWrittenReadsBackUnchanged) {
    // The fixed seed gives the same twenty sets on every run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        Lcd lcd{};
        for (uint8_t& byte : lcd) {
            do {
                byte = static_cast<uint8_t>(random() % 256);
            } while (byte == '\r' || byte == '\n' || byte == 0);
        }
        lcd[0] = ' ';   // a leading blank stays
        lcd[19] = ' ';  // a trailing one is padding, padded again
        lcd[271] = ' ';
        const std::string path = File("round.lcd");
        std::string error;
        ASSERT_TRUE(WriteLcdFile(path, lcd, &error)) << error;
        EXPECT_TRUE(ReadBack(path) == lcd) << round;
    }
}

TEST_F(LcdFileWriterTest, ALineBreakByteIsRefusedAndTheOldFileKept) {
    const std::string path = File("kept.lcd");
    // The temporary stream closes at the end of this statement, so "old" is on disk before the
    // writer runs.
    std::ofstream(path) << "old";
    Lcd lcd{};
    lcd.fill('A');
    for (const uint8_t breakByte : {uint8_t{'\r'}, uint8_t{'\n'}}) {
        // Byte 265 lies in the last field, the serial number (260 to 271), so the texts before it
        // are all acceptable.
        lcd[265] = breakByte;
        EXPECT_FALSE(LcdFileText(lcd).has_value());
        std::string error;
        EXPECT_FALSE(WriteLcdFile(path, lcd, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(FileBytes(path), "old");
    }
}

TEST_F(LcdFileWriterTest, AnAllZeroSetIsNineteenLines) {
    const std::optional<std::string> text = LcdFileText(Lcd{});
    ASSERT_TRUE(text.has_value());
    const std::string zeros20(20, '\0');
    // The heading is 20 characters plus CR LF, 22 in all; the 20 zero bytes and their CR LF
    // follow.
    EXPECT_EQ(text->substr(0, 22 + 20 + 2), "[first main display]\r\n" + zeros20 + "\r\n");
    size_t lines = 0;
    for (size_t at = 0; (at = text->find("\r\n", at)) != std::string::npos; at += 2) {
        ++lines;
    }
    EXPECT_EQ(lines, 19u);
}

}  // namespace
}  // namespace orv
