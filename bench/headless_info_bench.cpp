// Wall time of `orvanel --port LINK info` against acu-sim on a pseudo-terminal: the whole run of
// the program, from its start (no window system) through the open, the start-up handshake and
// the printed result, to its exit. One acu-sim serves every iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "simulators/common/child_process.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct BenchSim {
    BenchSim() {
        dir = fs::temp_directory_path() / ("orvanel-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const std::string path = (dir / "acu").string();
        if (sim.Start({ACU_SIM_PATH, "--link", path}) &&
            sim.WaitForLine("acu-sim: listening on", 10s)) {
            link = path;
        }
    }
    ~BenchSim() {
        sim.Stop();
        fs::remove_all(dir);
    }
    fs::path dir;
    ChildProcess sim;
    std::string link;  // empty when the simulator did not start
};

void BM_OrvanelInfo(benchmark::State& state) {
    static BenchSim sim;
    if (sim.link.empty()) {
        state.SkipWithError("acu-sim did not start");
        return;
    }
    for (auto _ : state) {
        ChildProcess orvanel;
        if (!orvanel.Start({ORVANEL_PATH, "--port", sim.link, "info"}) ||
            !orvanel.WaitForLine("Region:", 10s) || orvanel.WaitExit(10s) != 0) {
            state.SkipWithError("orvanel info failed");
            return;
        }
    }
}
BENCHMARK(BM_OrvanelInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv
