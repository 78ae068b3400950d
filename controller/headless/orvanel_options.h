// The command line of orvanel, read before the window system starts.
#pragma once

#include <string>
#include <vector>

#include "controller/headless/headless_command.h"

namespace orv {

struct OrvanelOptions {
    std::string filePath;   // a .sif or .lcd file to load, empty for none
    std::string tracePath;  // --trace, empty for none
    bool help = false;
    bool headless = false;  // --port: `request` runs without a window
    HeadlessRequest request;
};

struct ParsedOrvanelOptions {
    OrvanelOptions options;
    std::string error;  // empty when the command line was accepted
};

// `args` without the program name.
ParsedOrvanelOptions ParseOrvanelOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string OrvanelUsage();

}  // namespace orv
