#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

TEST(SettingsText, ReadsNameValueLinesAndComments) {
    const std::string text =
        "# a comment\n"
        "port=/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\n"
        "recent-hex.1=/home/jörg/a=b #1.hex\n"
        "#another=comment\n"
        "window=-8,1030\n"
        "empty=\n";
    EXPECT_EQ(ParseSettingsText(text), (SettingsValues{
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

// A text editor's file: CR LF line ends, a byte-order mark (EF BB BF) in front.
TEST(SettingsText, ReadsWhatATextEditorSaved) {
    const SettingsValues expected = {{"port", "COM3"}, {"window", "120,80"}};
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR LF", "# comment\r\nport=COM3\r\nwindow=120,80\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBFport=COM3\nwindow=120,80\n"},
        {"both", "\xEF\xBB\xBF# comment\r\nport=COM3\r\nwindow=120,80\r\n"},
        {"mixed line ends", "port=COM3\r\nwindow=120,80\n"},
        {"an empty line", "port=COM3\n\r\n\nwindow=120,80\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettingsText(c.text), expected) << c.what;
    }
}

// A damaged line costs that line: the good lines around it are read.
TEST(SettingsText, DamagedLineCostsOnlyThatLine) {
    const std::string before = "port=/dev/ttyUSB0\n";
    const std::string after = "window=10,2\n";
    const SettingsValues both = {{"port", "/dev/ttyUSB0"}, {"window", "10,2"}};
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"a line without '='", "garbage\n"},
        {"an empty name", "=value\n"},
        {"a name with a blank", "my port=/dev/ttyS0\n"},
        {"the same name again (the first stays)", "port=/dev/ttyS9\n"},
        {"binary bytes", std::string("monitor=\x00\x01\x02\xff\n", 13)},
        {"a NUL in the name", std::string("mo\0nitor=x\n", 11)},
        {"not UTF-8", "monitor=/dev/tty\xe9\n"},
        {"a lone carriage return inside", "monitor=1\r2\n"},
        {"a byte-order mark not at the start", "\xEF\xBB\xBFmonitor=1\n"},
        {"a value longer than a store keeps", "monitor=" + std::string(4097, 'x') + "\n"},
        {"a name longer than a store keeps", std::string(65, 'n') + "=x\n"},
        {"UTF-16 text", std::string("m\0=\0x\0\n", 7)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseSettingsText(before + c.line + after), both) << c.what;
    }
}

TEST(SettingsText, WhatCannotBeASettingsFile) {
    std::string tooManyValues;
    SettingsValues firstValues;
    for (size_t i = 0; i <= kMaxSettingsCount; ++i) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely of an overlapping copy in
        // "v" + std::to_string(i).
        std::string name = "v";
        name += std::to_string(1000 + i);
        tooManyValues += name;
        tooManyValues += "=x\n";
        if (i < kMaxSettingsCount) {
            firstValues.emplace(std::move(name), "x");
        }
    }
    // Cut off: the last line, without its line feed, is not taken.
    EXPECT_EQ(ParseSettingsText("port=/dev/ttyUSB0\nwindow=10,2"),
              (SettingsValues{{"port", "/dev/ttyUSB0"}}));
    EXPECT_EQ(ParseSettingsText("port=/dev/ttyUSB0\nwin"),
              (SettingsValues{{"port", "/dev/ttyUSB0"}}));
    // More values than a store keeps: the first ones.
    EXPECT_EQ(ParseSettingsText(tooManyValues), firstValues);
    // Larger than a settings file can be: nothing.
    EXPECT_EQ(ParseSettingsText("port=x\n# " + std::string(kMaxSettingsFileBytes, 'x') + "\n"),
              SettingsValues{});
}

}  // namespace
}  // namespace orv
