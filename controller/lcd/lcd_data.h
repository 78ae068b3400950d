// The ACU's LCD texts: the fourteen fixed-width fields of LcdDisplayData, where each sits and
// which line of a .lcd file holds it, and the .lcd file reader. No window code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controller/model/controller_data_fwd.h"

namespace orv {

struct LcdField {
    size_t offset;  // in LcdDisplayData
    size_t width;
    int fileLine;  // line of the .lcd file, counted from 1
};

// The fields in the order of LcdDisplayData.
extern const std::array<LcdField, 14> kLcdFields;

// Stores a text into a field: the low 8 bits of each byte, cut to the field's width, padded
// with spaces.
void SetLcdField(std::array<uint8_t, kLcdDataSize>& lcd, const LcdField& field,
                 std::string_view text);

// Reads the lines of a .lcd file (without their line ends) into the fields; a field whose line
// the file does not have keeps its contents. Lines after the serial number line are ignored.
void ParseLcdFile(const std::vector<std::string>& lines, std::array<uint8_t, kLcdDataSize>& lcd);

// The .lcd file's last line that the reader uses.
constexpr int kLcdFileLastLine = 19;

}  // namespace orv
