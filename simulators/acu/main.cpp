// acu-sim: an emulated antenna control unit on a pseudo-terminal.
#include <signal.h>

#include <string>
#include <vector>

#include "simulators/acu/acu_server.h"
#include "simulators/acu/sim_options.h"
#include "simulators/common/simulator_main.h"

int main(int argc, char** argv) {
    using namespace orv::acusim;
    return orv::RunSimulator<AcuServer>(
        "acu-sim", "orvanel", ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc)),
        SimUsage(),
        {{SIGINT, orv::kWakeStop}, {SIGTERM, orv::kWakeStop}, {SIGUSR1, kWakeDataLoadBegin}});
}
