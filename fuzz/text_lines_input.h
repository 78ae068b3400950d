// The fuzzer's bytes as the lines of a text file, split as ReadTextFileLines splits a file: at
// each LF, a CR before the LF dropped, at most `maxLines` + 1 lines kept. (The targets take the
// bytes from memory: a file written and read back per input would cost more than the parse.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orv::fuzz {

inline void SplitLines(const uint8_t* bytes, size_t size, size_t maxLines,
                       std::vector<std::string>& lines) {
    lines.clear();
    size_t start = 0;
    while (start < size && lines.size() <= maxLines) {
        size_t end = start;
        while (end < size && bytes[end] != '\n') {
            ++end;
        }
        std::string& line =
            lines.emplace_back(reinterpret_cast<const char*>(bytes + start), end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        start = end + 1;
    }
}

}  // namespace orv::fuzz
