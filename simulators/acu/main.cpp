// acu-sim: an emulated antenna control unit on a pseudo-terminal.
#include <signal.h>

#include <string>
#include <vector>

#include "simulators/acu/acu_replay_model.h"
#include "simulators/acu/acu_server.h"
#include "simulators/acu/sim_options.h"
#include "simulators/common/simulator_main.h"

int main(int argc, char** argv) {
    using namespace orv::acusim;
    // Starts at argv + 1, leaving out the program's name.
    const ParsedOptions parsed = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    orv::ReplayModelMaker model;
    // Without the option `model` stays empty and is passed on like that, so RunSimulator is given
    // no maker to call.
    if (parsed.options.model) {
        model = MakeAcuReplayModel;
    }
    // The pairs tie each signal to its wake-up byte: both stop signals share kWakeStop, which ends
    // AcuServer::Run with 0.
    return orv::RunSimulator<AcuServer>(
        "acu-sim", "orvanel", parsed, SimUsage(),
        {{SIGINT, orv::kWakeStop}, {SIGTERM, orv::kWakeStop}, {SIGUSR1, kWakeDataLoadBegin}},
        model);
}
