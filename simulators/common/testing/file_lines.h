// The lines of a text file, for tests that read what a program wrote (portable, header only).
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace orv {

// The lines of `path` without their line ends; none when it cannot be read.
inline std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace orv
