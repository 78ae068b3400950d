// The .lcd file of a set of LCD texts: the nineteen lines the reader (ParseLcdFile) takes, with
// the heading lines between the groups, written through a temporary file and a rename so that a
// failed write leaves the file that was there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "controller/model/controller_data_fwd.h"

namespace orv {

// The file's text, each line ended by CR LF; a field's padding blanks are left out (the reader
// pads again). Nothing when a field holds a CR or LF byte, which a line cannot carry.
std::optional<std::string> LcdFileText(const std::array<uint8_t, kLcdDataSize>& lcd);

// Writes `lcd` as a .lcd file at `path`. False with the reason in `error`.
bool WriteLcdFile(const std::string& path, const std::array<uint8_t, kLcdDataSize>& lcd,
                  std::string* error);

}  // namespace orv
