/*
 * Reads the whole file first, then cuts the text at each LF into separate strings, stopping one
 * line past the caller's limit.
 */
#include "controller/defaults/text_lines.h"

#include <string_view>

#include "base/file_read.h"

namespace orv {

std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& path,
                                                          size_t maxLines) {
    const FileContents file = ReadRegularFile(path, kMaxTextFileBytes);
    if (file.error) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string_view rest = file.bytes;
    // A line end after the last line starts no further line.
    while (lines.size() <= maxLines && !rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // With no LF left, `end` is npos and `end + 1` would wrap to 0, so the same text would be
        // cut again.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
    }
    return lines;
}

}  // namespace orv
