// Frame assembly throughput: bytes through FrameLink::OnReceive from a filled ring into a
// dispatcher that counts frames, with frames of the sizes the controller receives most: STATUS
// every second and SATELLITE_INFO (43 bytes) at connect time. The second is a DIAGNOSIS_RESULT
// report of the same size, which, like STATUS, acts without a request.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "controller/protocol/frame_link.h"
#include "serial/receive_queue.h"

namespace orv {
namespace {

constexpr size_t kStatusPayload = 25;
constexpr size_t kSatelliteInfoPayload = 43;

std::vector<uint8_t> AnswerFrame(uint8_t code, size_t payloadSize) {
    std::vector<uint8_t> payload(payloadSize);
    payload[0] = code;
    for (size_t i = 1; i < payloadSize; ++i) {
        payload[i] = static_cast<uint8_t>(i * 37);  // includes STX and ETX values inside
    }
    return EncodeFrame(payload);
}

// Whole frames, alternating, as many as the ring holds.
std::vector<uint8_t> RingLoad(int& frames) {
    const std::vector<uint8_t> status = AnswerFrame(STATUS, kStatusPayload);
    const std::vector<uint8_t> satellite = AnswerFrame(DIAGNOSIS_RESULT, kSatelliteInfoPayload);
    std::vector<uint8_t> load;
    frames = 0;
    for (;;) {
        const std::vector<uint8_t>& next = frames % 2 == 0 ? status : satellite;
        if (load.size() + next.size() > static_cast<size_t>(ReceiveQueue::kCapacity)) {
            return load;
        }
        load.insert(load.end(), next.begin(), next.end());
        ++frames;
    }
}

void BM_FrameLinkOnReceive(benchmark::State& state) {
    int framesPerLoad = 0;
    const std::vector<uint8_t> load = RingLoad(framesPerLoad);
    int64_t dispatched = 0;
    FrameLink link([](uint8_t, uint8_t*) -> uint8_t { return 0; },
                   [](const uint8_t*, size_t) { return true; },
                   [&dispatched](const PayloadView&) { ++dispatched; });
    ReceiveQueue ring;
    for (auto _ : state) {
        state.PauseTiming();
        for (const uint8_t byte : load) {
            ring.Push(byte);
        }
        state.ResumeTiming();
        link.OnReceive(ring);
    }
    if (dispatched != state.iterations() * framesPerLoad) {
        state.SkipWithError("frames lost");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(load.size()));
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(dispatched), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameLinkOnReceive);

}  // namespace
}  // namespace orv
