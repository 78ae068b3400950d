// The command line of boot-sim.
#pragma once

#include <string>
#include <vector>

#include "simulators/boot/boot_device.h"

namespace orv::bootsim {

struct SimOptions {
    std::string linkPath;
    std::string dumpPath;  // empty: no dump
    BootSettings device;
    std::string replayPath;  // play the unit's side of this traffic log instead of the model
    bool fast = false;       // replay: answer at once, not at the recorded distances
    bool verbose = false;
    bool help = false;
};

struct ParsedOptions {
    SimOptions options;
    std::string error;  // empty when the command line was accepted
};

// `args` without the program name.
ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string SimUsage();

}  // namespace orv::bootsim
