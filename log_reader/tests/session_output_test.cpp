#include "log_reader/session_output.h"

#include <gtest/gtest.h>

#include <string>

namespace orv {
namespace {

TEST(SessionOutput, TextsFromTheLogCannotDriveTheTerminalOrBreakJson) {
    const struct {
        std::string text;
        std::string table;
        std::string json;
    } cases[] = {
        {"opened /dev/ttyUSB0", "opened /dev/ttyUSB0", R"("opened /dev/ttyUSB0")"},
        {"\x1b[2Jcleared\r", R"(\x1B[2Jcleared\x0D)", R"("\u001b[2Jcleared\u000d")"},
        {"say \"hi\" \\", R"(say "hi" \)", R"("say \"hi\" \\")"},
        {"Ümlaut 정보", "Ümlaut 정보", "\"Ümlaut 정보\""},
        {"bad \xFF\xC3 end", "bad \xFF\xC3 end", R"("bad \ufffd\ufffd end")"},
        {"overlong \xC0\xAF", "overlong \xC0\xAF", R"("overlong \ufffd\ufffd")"},
        {"surrogate \xED\xA0\x80", "surrogate \xED\xA0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
        {"del \x7F", R"(del \x7F)", R"("del \u007f")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(Printable(c.text), c.table);
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

TEST(SessionOutput, ATableRow) {
    SessionRow row;
    row.micros = 12'345'678;
    row.direction = TrafficDirection::Read;
    row.frame = CheckedFrame("STATUS", "STATUS", 14, "state 4 Satellite Tracking");
    EXPECT_EQ(TableRow(row),
              "     12.345678  <  STATUS                    state 4 Satellite Tracking");
    row.frame.fields.clear();
    EXPECT_EQ(TableRow(row), "     12.345678  <  STATUS");
}

}  // namespace
}  // namespace orv
