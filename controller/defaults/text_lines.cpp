#include "controller/defaults/text_lines.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/utf8_files.h"

namespace orv {

std::optional<std::vector<std::string>> ReadTextFileLines(const std::string& path,
                                                          size_t maxLines) {
    std::error_code error;
    const std::filesystem::path file_path = PathFromUtf8(path);
    if (!std::filesystem::is_regular_file(file_path, error) ||
        std::filesystem::file_size(file_path, error) > kMaxTextFileBytes || error) {
        return std::nullopt;
    }
    std::ifstream file(file_path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() <= maxLines && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    if (file.bad()) {
        return std::nullopt;
    }
    return lines;
}

}  // namespace orv
