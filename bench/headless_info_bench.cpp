// Wall time of `orvanel --port LINK info` against acu-sim on a pseudo-terminal: the whole run of
// the program, from its start (no window system) through the open, the start-up handshake and
// the printed result, to its exit. One acu-sim serves every iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/bench_simulator.h"
#include "simulators/common/child_process.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

void BM_OrvanelInfo(benchmark::State& state) {
    static BenchSimulator sim(ACU_SIM_PATH, "orvanel");
    if (sim.Link().empty()) {
        state.SkipWithError("acu-sim did not start");
        return;
    }
    for (auto _ : state) {
        ChildProcess orvanel;
        if (!orvanel.Start({ORVANEL_PATH, "--port", sim.Link(), "info"}) ||
            !orvanel.WaitForLine("Region:", 10s) || orvanel.WaitExit(10s) != 0) {
            state.SkipWithError("orvanel info failed");
            return;
        }
    }
}
BENCHMARK(BM_OrvanelInfo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv
