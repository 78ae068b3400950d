// Receive ring throughput: bytes through Push and Pop, as the watcher and the consumer move them.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <thread>

#include "serial/receive_queue.h"
#include "serial/serial_comm.h"
#include "serial/store_block.h"

namespace orv {
namespace {

// One thread, byte by byte: the bare cost of Push and Pop.
void BM_RingPushPop(benchmark::State& state) {
    ReceiveQueue ring;
    uint8_t byte = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1024; ++i) {
            ring.Push(static_cast<uint8_t>(i));
        }
        for (int i = 0; i < 1024; ++i) {
            ring.Pop(byte);
        }
        benchmark::DoNotOptimize(byte);
    }
    state.SetBytesProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_RingPushPop);

// One thread, the watcher's way: a whole read block stored, then drained by the consumer.
void BM_RingStoreBlockAndDrain(benchmark::State& state) {
    ReceiveQueue ring;
    std::array<uint8_t, SerialComm::kReadBlockSize> block{};
    const int size = static_cast<int>(state.range(0));
    uint8_t byte = 0;
    for (auto _ : state) {
        StoreBlock(ring, block.data(), size, {});
        while (ring.Pop(byte)) {
        }
        benchmark::DoNotOptimize(byte);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_RingStoreBlockAndDrain)->Arg(29)->Arg(256)->Arg(SerialComm::kReadBlockSize);

// Two threads: a producer storing blocks while the benchmark thread consumes.
void BM_RingAcrossThreads(benchmark::State& state) {
    constexpr int kBlock = 256;
    ReceiveQueue ring;
    std::atomic<bool> stop{false};
    std::thread producer([&] {
        std::array<uint8_t, kBlock> block{};
        while (!stop.load(std::memory_order_relaxed)) {
            if (ring.Free() > kBlock) {
                StoreBlock(ring, block.data(), kBlock, {});
            }
        }
    });
    uint8_t byte = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 4096;) {
            i += ring.Pop(byte) ? 1 : 0;
        }
        bytes += 4096;
    }
    stop.store(true);
    producer.join();
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RingAcrossThreads)->UseRealTime();

}  // namespace
}  // namespace orv
