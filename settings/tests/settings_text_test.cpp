/*
 * Checks the text form of the settings in both directions. Good text must give the expected
 * values, formatted values must parse back unchanged, and damaged text must give nullopt, with no
 * values rescued from its good lines.
 */
#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

TEST(SettingsText, ReadsNameValueLinesAndComments) {
    // The recent file's path holds both '=' and '#': only the first '=' separates, and '#' starts
    // a comment only at the beginning of a line. "empty=" is a value of no length, not damage.
    const std::string text =
        "# a comment\n"
        "port=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\n"
        "recent-hex.1=/home/jörg/a=b #1.hex\n"
        "#another=comment\n"
        "window=-8,1030\n"
        "empty=\n";
    const std::optional<SettingsValues> values = ParseSettingsText(text);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (SettingsValues{
                           {"port", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
                           {"recent-hex.1", "/home/jörg/a=b #1.hex"},
                           {"window", "-8,1030"},
                           {"empty", ""},
                       }));
}

TEST(SettingsText, WrittenTextReadsBackTheSame) {
    const SettingsValues values = {
        {"port", "COM3"},
        {"recent-hex.1", "C:\\Users\\Jörg\\acu=3.00.hex"},
        {"recent-hex.2", "/tmp/# not a comment.hex"},
        {"window", "120,80"},
    };
    const std::string text = FormatSettingsText(values);
    EXPECT_EQ(ParseSettingsText(text), values);
    // No values still gives the heading comment, which parses to an empty map just as empty text
    // does.
    EXPECT_EQ(ParseSettingsText(FormatSettingsText({})), SettingsValues{});
    EXPECT_EQ(ParseSettingsText(""), SettingsValues{});
    // One line per value, in name order.
    EXPECT_NE(text.find("port=COM3\nrecent-hex.1=C:\\Users\\Jörg\\acu=3.00.hex\n"),
              std::string::npos);
}

TEST(SettingsText, DamagedTextIsThrownAwayWhole) {
    std::string tooManyValues;
    // One value over the limit, each with its own name so that no duplicate is the cause of the
    // refusal.
    for (size_t i = 0; i <= kMaxSettingsCount; ++i) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlapping copy in
        // "v" + std::to_string(i).
        tooManyValues += "v";
        tooManyValues += std::to_string(i);
        tooManyValues += "=x\n";
    }
    // "window=10,2" would be a good line by itself; the missing line feed alone tells that it was
    // cut off. With "\r\n" line ends the '\r' stays in the value, where it is not allowed. The
    // oversized text is one long comment, so only the size check can refuse it. The UTF-16 text
    // ends in a NUL after its line feed and so fails the check of the last byte.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut off in the last line", "port=/dev/ttyUSB0\nwindow=10,2"},
        {"cut off in a name", "port=/dev/ttyUSB0\nwin"},
        {"a line without '='", "port=/dev/ttyUSB0\ngarbage\n"},
        {"an empty line", "port=/dev/ttyUSB0\n\n"},
        {"an empty name", "=value\n"},
        {"a name with a blank", "my port=/dev/ttyS0\n"},
        {"the same name twice", "port=a\nport=b\n"},
        {"binary bytes", std::string("port=\x00\x01\x02\xff\n", 9)},
        {"a NUL in the name", std::string("po\0rt=x\n", 8)},
        {"not UTF-8", "port=/dev/tty\xe9\n"},
        {"carriage returns (a text editor's line ends)", "port=/dev/ttyS0\r\n"},
        {"a value longer than a store keeps", "port=" + std::string(4097, 'x') + "\n"},
        {"a name longer than a store keeps", std::string(65, 'n') + "=x\n"},
        {"too many values", tooManyValues},
        {"larger than a settings file can be",
         "# " + std::string(kMaxSettingsFileBytes, 'x') + "\n"},
        {"UTF-16 text", std::string("\xff\xfep\0=\0x\0\n\0", 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettingsText(c.text), std::nullopt) << c.what;
    }
}

}  // namespace
}  // namespace orv
