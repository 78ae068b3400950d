// Lock-free single-producer single-consumer receive ring of the serial link.
// The watcher thread is the only producer, the UI thread the only consumer.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace orv {

class ReceiveQueue {
  public:
    static constexpr int32_t kSize = 8192;
    static constexpr int32_t kCapacity = kSize - 1;  // one slot stays empty

    // Zeroes the buffer, both indices, the overflow state and the lost-byte count. Only while
    // no thread produces or consumes.
    void Reset();

    // Bytes stored now; exact for the consumer, a lower bound for others.
    int32_t Count() const;
    int32_t Free() const { return kSize - Count(); }

    // Producer: stores the byte unless the ring holds kCapacity bytes.
    bool Push(uint8_t byte);
    // Consumer: takes the oldest byte; false when empty.
    bool Pop(uint8_t& byte);

    // Overflow episodes (see StoreBlock). The producer marks the gap that an episode left in
    // the stream just before it stores the first byte after it; the episode's bytes were lost.
    // The producer only resumes into an empty ring, so every byte stored after the mark follows
    // the gap and every byte before it preceded it.
    bool Overflowing() const { return m_Overflowing; }  // producer
    void BeginOverflow() { m_Overflowing = true; }      // producer
    void EndOverflow();                                 // producer: marks the gap
    void CountLost(int bytes);                          // producer
    // Consumer: whether a gap was marked since the last call; clears the mark. Call it after
    // Count(): when the count includes bytes stored after a gap, the mark is seen too.
    bool TakeGap();
    // Bytes dropped since Open (any thread).
    uint64_t BytesLost() const { return m_Lost.load(std::memory_order_relaxed); }

  private:
    std::array<uint8_t, kSize> m_Buffer{};
    std::atomic<int32_t> m_WriteIndex{0};
    std::atomic<int32_t> m_ReadIndex{0};
    bool m_Overflowing = false;  // producer only
    std::atomic<bool> m_Gap{false};
    std::atomic<uint64_t> m_Lost{0};
};

}  // namespace orv
