// boot-sim: an emulated unit firmware and bootloader on a pseudo-terminal.
#include <signal.h>

#include <string>
#include <vector>

#include "simulators/boot/boot_options.h"
#include "simulators/boot/boot_server.h"
#include "simulators/common/simulator_main.h"

int main(int argc, char** argv) {
    using namespace orv::bootsim;
    return orv::RunSimulator<BootServer>(
        "boot-sim", "tembrik", ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc)),
        SimUsage(), {{SIGINT, orv::kWakeStop}, {SIGTERM, orv::kWakeStop}});
}
