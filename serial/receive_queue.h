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

    // Zeroes the buffer and both indices. Only while no thread produces or consumes.
    void Reset();

    // Bytes stored now; exact for the consumer, a lower bound for others.
    int32_t Count() const;
    int32_t Free() const { return kSize - Count(); }

    // Producer: stores the byte unless the ring holds kCapacity bytes.
    bool Push(uint8_t byte);
    // Consumer: takes the oldest byte; false when empty.
    bool Pop(uint8_t& byte);

  private:
    std::array<uint8_t, kSize> m_Buffer{};
    std::atomic<int32_t> m_WriteIndex{0};
    std::atomic<int32_t> m_ReadIndex{0};
};

}  // namespace orv
