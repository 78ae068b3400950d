// Software time per 64-byte block of a 1 MiB update against boot-sim on a pseudo-terminal: the
// real update sequence on SerialComm, side by side with a bare loop that writes each program
// frame in one call (or byte by byte) and reads its answer on one thread. Per-block time is the
// interval between consecutive blocks, so connect, address and finish are not counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_simulator.h"
#include "bench/update_timing.h"
#include "simulators/common/child_process.h"
#include "simulators/common/pseudo_terminal.h"
#include "updater/protocol/boot_frame.h"
#include "updater/protocol/dle_frame.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t kImageSize = 1 << 20;
constexpr int kBlocks = kImageSize / 64;

// One boot-sim (ACU) for the whole run, stopped at exit.
const std::string& SimLink() {
    static BenchSimulator sim(BOOT_SIM_PATH, "boot");
    return sim.Link();
}

void BM_UpdateSequenceBlock(benchmark::State& state) {
    if (SimLink().empty()) {
        state.SkipWithError("boot-sim did not start");
        return;
    }
    TimeUpdateBlocks(state, SimLink(), kImageSize);
}
BENCHMARK(BM_UpdateSequenceBlock)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);

// Reads until an ETX arrives.
bool ReadAnswer(int fd, int timeoutMs = 3000) {
    uint8_t buffer[256];
    for (;;) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, timeoutMs) <= 0) {
            return false;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == kEtx) {
                return true;
            }
        }
    }
}

// One write call per byte: what writing byte by byte would cost, beside the one write call per
// frame that SerialComm makes (argument 0 of the bare loop makes the same).
bool WriteByteWise(int fd, const std::vector<uint8_t>& frame) {
    for (uint8_t byte : frame) {
        if (write(fd, &byte, 1) != 1) {
            return false;
        }
    }
    return true;
}

// Argument 0: each frame in one write call; 1: one write call per byte.
void BM_BareWriteReadBlock(benchmark::State& state) {
    const bool byteWise = state.range(0) != 0;
    if (SimLink().empty()) {
        state.SkipWithError("boot-sim did not start");
        return;
    }
    const auto bytes = testing_hex::RandomImage(kImageSize, 2);
    std::vector<std::vector<uint8_t>> frames(kBlocks);
    for (int b = 0; b < kBlocks; ++b) {
        uint8_t body[65] = {0x22};
        std::copy_n(bytes.begin() + 64 * b, 64, body + 1);
        frames[b].resize(BootFrame::kMaxEncoded);
        frames[b].resize(BootFrame::Encode(body, sizeof body, frames[b].data()));
    }
    for (auto _ : state) {
        const int fd = open(SimLink().c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0 || !MakeRaw(fd)) {
            state.SkipWithError("cannot open the link");
            return;
        }
        // Into the bootloader: request (answered unless the unit is still in its bootloader
        // from an earlier run), burst, address.
        uint8_t request[DleFrame::kMaxEncoded];
        const size_t requestLength = EncodeEnterBootloaderRequest(false, request);
        const uint8_t burst[] = {0x55, 0x55, 0x55, 0x55, 0x55, 0xD5};
        const uint8_t address[] = {0x21, 0, 0, 0, 0};
        uint8_t addressFrame[BootFrame::kMaxEncoded];
        const size_t addressLength = BootFrame::Encode(address, sizeof address, addressFrame);
        bool ok = write(fd, request, requestLength) == static_cast<ssize_t>(requestLength);
        ReadAnswer(fd, 500);
        ok = ok && write(fd, burst, sizeof burst) == sizeof burst && ReadAnswer(fd) &&
             write(fd, addressFrame, addressLength) == static_cast<ssize_t>(addressLength) &&
             ReadAnswer(fd);
        const auto start = Clock::now();
        for (int b = 0; ok && b < kBlocks; ++b) {
            ok = (byteWise ? WriteByteWise(fd, frames[b])
                           : write(fd, frames[b].data(), frames[b].size()) ==
                                 static_cast<ssize_t>(frames[b].size())) &&
                 ReadAnswer(fd);
        }
        const auto end = Clock::now();
        const uint8_t start18[] = {0x18};
        uint8_t startFrame[BootFrame::kMaxEncoded];
        const size_t startLength = BootFrame::Encode(start18, 1, startFrame);
        ok = ok && write(fd, startFrame, startLength) == static_cast<ssize_t>(startLength) &&
             ReadAnswer(fd);
        close(fd);
        if (!ok) {
            state.SkipWithError("the bare loop failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kBlocks);
    }
}
BENCHMARK(BM_BareWriteReadBlock)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2);

}  // namespace
}  // namespace orv
