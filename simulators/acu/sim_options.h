// The command line of acu-sim.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulators/common/sim_options.h"

namespace orv::acusim {

struct SimOptions : CommonSimOptions {
    int dropEvery = 0;                   // drop every Nth frame sent; 0 never
    int corruptEvery = 0;                // wrong checksum on every Nth frame sent; 0 never
    bool split = false;                  // frames written in small pieces with short pauses
    bool noise = false;                  // random bytes between frames
    int delayMs = 0;                     // every frame sent this long after it was due
    bool silent = false;                 // never send anything
    std::optional<double> hangupAfterS;  // close the line this long after the first CONNECT
    std::optional<double>
        loadBeginAfterS;               // send DATA_LOAD_BEGIN this long after the first CONNECT
    uint8_t failingDiagnosisItem = 0;  // 1..10; 0 every item passes
    bool model = false;                // replay: the model answers what the record cannot
};

using ParsedOptions = ParsedSimOptions<SimOptions>;

// `args` without the program name.
ParsedOptions ParseSimOptions(const std::vector<std::string>& args);

// The text printed by --help.
std::string SimUsage();

}  // namespace orv::acusim
