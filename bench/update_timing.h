// The real update sequence on SerialComm against a running boot-sim, timed per programmed block:
// the interval between the first and the last block's progress, so that connect, address and
// finish are not counted. Shared by the benchmarks of the local and the network line.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "serial/headless/serial_session.h"
#include "updater/headless/boot_line.h"
#include "updater/testing/hex_writer.h"

namespace orv {

class BlockTimingSink : public UpdateSink {
  public:
    void AppendLog(const std::string&) override {}
    void SetProgress(int32_t) override {
        const auto now = std::chrono::steady_clock::now();
        if (blocks++ == 0) {
            first = now;
        }
        last = now;
    }
    void Finished(bool ok) override { failed = !ok; }

    int blocks = 0;
    std::chrono::steady_clock::time_point first, last;
    bool failed = false;
};

// Each iteration flashes an image of `imageSize` bytes through `port` and reports the time per
// block (`imageSize` a multiple of 64 and more than 64 bytes).
inline void TimeUpdateBlocks(benchmark::State& state, const std::string& port, size_t imageSize) {
    const int blocks = static_cast<int>(imageSize / 64);
    auto image = std::make_unique<FlashImage>();
    const auto bytes = testing_hex::RandomImage(imageSize, 2);
    std::copy(bytes.begin(), bytes.end(), image->image.begin());
    image->size = static_cast<int32_t>(imageSize);
    image->targetUnit = FlashImage::kUnitAcu;
    image->complete = true;
    for (auto _ : state) {
        SerialSession session;
        std::string error;
        if (!session.Open(port, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        BlockTimingSink sink;
        BootLine line(session);
        BootSequence sequence(*image, session.Timers(), line, sink);
        sequence.Start();
        line.RunUntil(sequence, [&] { return sink.failed || sequence.Step() == BootStep::Finish; });
        if (sink.failed || sink.blocks != blocks) {
            state.SkipWithError("the update failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(sink.last - sink.first).count() /
                               (blocks - 1));
    }
}

}  // namespace orv
