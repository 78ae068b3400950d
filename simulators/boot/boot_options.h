// The command line of boot-sim.
#pragma once

#include <string>
#include <vector>

#include "simulators/boot/boot_device.h"
#include "simulators/common/sim_options.h"

namespace orv::bootsim {

struct SimOptions : CommonSimOptions {
    std::string dumpPath;  // empty: no dump
    BootSettings device;
};

using ParsedOptions = ParsedSimOptions<SimOptions>;

// `args` without the program name.
ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string SimUsage();

}  // namespace orv::bootsim
