// Time per 64-byte block of an update through Debian's ser2net on loopback in front of boot-sim's
// pseudo-terminal (the network path's own cost per block: compare BM_UpdateSequenceBlock), and
// through a delay relay at 50 ms and 700 ms round trip, against the stop-and-wait bound: one
// round trip per block, plus the block's frame and its answer on a real 57600-baud line.
//   Arguments: server mode (0 RFC 2217, 1 raw TCP), relay delay each way in ms (0: none).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/update_timing.h"
#include "simulators/common/child_process.h"
#include "simulators/common/testing/delay_relay.h"
#include "simulators/common/testing/ser2net_server.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

// A 64-byte block's frame (about 70 bytes: STX, 65 body bytes, CRC, ETX, a few escapes) and its
// answer (6 bytes), 10 bits a byte at 57600 baud.
constexpr double kLineSecondsPerBlock = (70.0 + 6.0) * 10.0 / 57600.0;

void BM_NetworkUpdateBlock(benchmark::State& state) {
    const auto mode = state.range(0) == 0 ? Ser2netMode::Rfc2217 : Ser2netMode::Raw;
    const int delayMs = static_cast<int>(state.range(1));
    TempFolder folder("network-bench");
    ChildProcess sim;
    const std::string link = folder.File("unit");
    Ser2netServer server;
    if (!StartSimulator(sim, BOOT_SIM_PATH, link) ||
        !server.Start(std::filesystem::canonical(link).string(), mode)) {
        state.SkipWithError("boot-sim or ser2net did not start");
        return;
    }
    DelayRelay relay;
    uint16_t port = server.Port();
    if (delayMs > 0) {
        if (!relay.Start(server.Port(), delayMs)) {
            state.SkipWithError("the relay did not start");
            return;
        }
        port = relay.Port();
    }
    const std::string name = std::string(mode == Ser2netMode::Rfc2217 ? "rfc2217" : "socket") +
                             "://127.0.0.1:" + std::to_string(port);
    // A 64 KiB image on the fast paths; a few blocks where each takes 700 ms.
    const size_t imageSize = delayMs >= 100 ? 16 * 64 : delayMs > 0 ? 256 * 64 : 64 * 1024;
    TimeUpdateBlocks(state, name, imageSize);
    // A pseudo-terminal passes bytes at once: behind it the bound is the round trip alone; on a
    // real 57600-baud line the line's time per block adds to it.
    state.counters["round_trip_ms"] = 2.0 * delayMs;
    state.counters["line_ms_57600"] = kLineSecondsPerBlock * 1000.0;
    sim.Stop();
}
BENCHMARK(BM_NetworkUpdateBlock)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 25})
    ->Args({0, 350})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace orv
