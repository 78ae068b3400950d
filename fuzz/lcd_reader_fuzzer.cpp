// The .lcd reader on any text: the bytes as the file's lines, read into the LCD texts. Every
// field whose line the file has holds that line's text up to its first CR or LF, cut to the
// field's width and padded with spaces; every other byte keeps what it held before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controller/lcd/lcd_data.h"
#include "fuzz/text_lines_input.h"

namespace {

using namespace orv;

// What the LCD texts hold before each read, so that a changed byte outside the fields the file
// reaches shows.
constexpr uint8_t kBefore = 0xA5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    static std::vector<std::string> lines;
    std::array<uint8_t, kLcdDataSize> lcd;
    lcd.fill(kBefore);
    fuzz::SplitLines(input, size, kLcdFileLastLine, lines);
    ParseLcdFile(lines, lcd);

    std::array<bool, kLcdDataSize> written{};
    for (const LcdField& field : kLcdFields) {
        const size_t index = static_cast<size_t>(field.fileLine - 1);
        if (index >= lines.size()) {
            continue;
        }
        const std::string& line = lines[index];
        size_t length = 0;
        while (length < line.size() && line[length] != '\r' && line[length] != '\n') {
            ++length;
        }
        for (size_t i = 0; i < field.width; ++i) {
            const uint8_t expected = i < length ? static_cast<uint8_t>(line[i]) : uint8_t{' '};
            if (lcd[field.offset + i] != expected) {
                __builtin_trap();
            }
            written[field.offset + i] = true;
        }
    }
    for (size_t i = 0; i < lcd.size(); ++i) {
        if (!written[i] && lcd[i] != kBefore) {
            __builtin_trap();  // a byte no field of the file's lines covers has changed
        }
    }
    lines.clear();
    return 0;
}
