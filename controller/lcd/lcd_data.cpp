/*
 * Places texts in the LCD byte array by means of one table, which gives each field's position and
 * its line in a .lcd file. The file reader stores through SetLcdField(), so loaded and edited
 * texts are cut and padded alike.
 */
#include "controller/lcd/lcd_data.h"

#include "controller/model/space_padded.h"

namespace orv {

constinit const std::array<LcdField, 14> kLcdFields = {{
    {0, 20, 2},
    {20, 20, 4},
    {40, 20, 5},
    {60, 20, 6},
    {80, 20, 7},
    {100, 20, 9},
    {120, 20, 10},
    {140, 20, 11},
    {160, 20, 12},
    {180, 20, 14},
    {200, 20, 15},
    {220, 20, 16},
    {240, 20, 17},
    {260, 12, 19},
}};

void SetLcdField(std::array<uint8_t, kLcdDataSize>& lcd, const LcdField& field,
                 std::string_view text) {
    CopySpacePadded(text, std::span(lcd).subspan(field.offset, field.width));
}

void ParseLcdFile(const std::vector<std::string>& lines, std::array<uint8_t, kLcdDataSize>& lcd) {
    for (const LcdField& field : kLcdFields) {
        // File lines count from 1, so fileLine 2 is element 1.
        const size_t index = static_cast<size_t>(field.fileLine - 1);
        if (index >= lines.size()) {
            continue;
        }
        // The value ends at the first CR or LF.
        const std::string_view line = lines[index];
        // Without a CR or LF, find_first_of() returns npos and substr() keeps the whole line.
        SetLcdField(lcd, field, line.substr(0, line.find_first_of("\r\n")));
    }
}

}  // namespace orv
