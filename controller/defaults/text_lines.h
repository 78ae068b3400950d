// Text files read line by line, as the .sif and .lcd readers take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

// Files larger than this are not read: no data file of the controller comes near it.
constexpr size_t kMaxTextFileBytes = size_t{4} << 20;

// Told when a file named on the command line (or chosen) cannot be read; %s is its path.
constexpr const char* kUnreadableFileMessage = " Cannot read the file !!! \r\n %s ";

// The lines of a regular text file without their line ends (LF or CR LF), empty lines included.
// At most `maxLines` + 1 lines are kept, so that a caller can tell a file that is too long.
// Nothing when the file cannot be opened or read, is not a regular file or is too large.
std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& path, size_t maxLines);

}  // namespace orv
