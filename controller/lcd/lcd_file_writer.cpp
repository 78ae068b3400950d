/*
 * Builds the text of a .lcd file from the LCD data and puts it on disk. LcdFileText does the
 * conversion and can refuse it; WriteLcdFile calls it first, so a refused text leaves the file
 * untouched.
 */
#include "controller/lcd/lcd_file_writer.h"

#include <string_view>

#include "base/file_write.h"
#include "controller/lcd/lcd_data.h"
#include "controller/model/controller_data.h"

namespace orv {

namespace {

// The heading lines (1, 3, 8, 13, 18): the reader passes over them, they say what follows.
constexpr std::array<std::pair<int, const char*>, 5> kHeadings = {{
    {1, "[first main display]"},
    {3, "[dish 37cm]"},
    {8, "[dish 45cm]"},
    {13, "[dish 60cm]"},
    {18, "[serial number]"},
}};

}  // namespace

std::optional<std::string> LcdFileText(const std::array<uint8_t, kLcdDataSize>& lcd) {
    // Line numbers count from 1 and the array from 0, so a field's fileLine must lie between 1 and
    // kLcdFileLastLine.
    std::array<std::string, kLcdFileLastLine> lines;
    for (const auto& [line, heading] : kHeadings) {
        lines[static_cast<size_t>(line - 1)] = heading;
    }
    for (const LcdField& field : kLcdFields) {
        std::string value(reinterpret_cast<const char*>(lcd.data() + field.offset), field.width);
        // A line break inside a value would split its line and shift the fields after it.
        if (value.find_first_of("\r\n") != std::string::npos) {
            return std::nullopt;
        }
        // The padding can go because SetLcdField pads with spaces again; a blank field becomes an
        // empty line.
        value.erase(value.find_last_not_of(' ') + 1);
        lines[static_cast<size_t>(field.fileLine - 1)] = value;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

bool WriteLcdFile(const std::string& path, const std::array<uint8_t, kLcdDataSize>& lcd,
                  std::string* error) {
    // `error` is written without a null test, and only on failure.
    const std::optional<std::string> text = LcdFileText(lcd);
    if (!text) {
        *error = "an LCD text holds a line break byte, which a .lcd line cannot carry";
        return false;
    }
    std::string reason;
    if (!ReplaceWholeFile(
            path, NewFileAccess::Everyone,
            [&](std::FILE* file) {
                // A short write returns false, which reports the failure to ReplaceWholeFile. The
                // text already has its "\r\n" ends, hence LineEnds::AsWritten.
                return std::fwrite(text->data(), 1, text->size(), file) == text->size();
            },
            &reason, LineEnds::AsWritten)) {
        *error = path + ": " + reason;
        return false;
    }
    return true;
}

}  // namespace orv
