// What the status log tells the operator about a HEX load, worded alike by the window and the
// headless runner: the reader's lines, then the result line.
#pragma once

#include <string>

#include "updater/hex/flash_image.h"
#include "updater/hex/hex_reader.h"

namespace orv {

// The lines of reading the file at `path`: nothing when it could not be read, the reading line
// and the path otherwise, and the empty file's warning.
std::string LoadReadingText(const std::string& path, const HexLoadResult& load);

// The result line for `image` after a load: "fail. \r\n", the empty warning or the size line.
std::string LoadResultText(HexResult result, const FlashImage& image);

// Why the file at `path` could not be read ("cannot read PATH: REASON"): the line after the
// result line in the window, on standard error headless. Empty when it was read.
std::string UnreadableText(const std::string& path, const HexLoadResult& load);

// The version as the window shows it ("%3.2f").
std::string VersionText(const FlashImage& image);

}  // namespace orv
