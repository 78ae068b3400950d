#include "serial/receive_queue.h"

namespace orv {

void ReceiveQueue::Reset() {
    m_Buffer.fill(0);
    m_WriteIndex.store(0, std::memory_order_release);
    m_ReadIndex.store(0, std::memory_order_release);
}

int32_t ReceiveQueue::Count() const {
    const int32_t write = m_WriteIndex.load(std::memory_order_acquire);
    const int32_t read = m_ReadIndex.load(std::memory_order_acquire);
    return (write - read + kSize) % kSize;
}

bool ReceiveQueue::Push(uint8_t byte) {
    const int32_t write = m_WriteIndex.load(std::memory_order_relaxed);
    const int32_t read = m_ReadIndex.load(std::memory_order_acquire);
    if ((write - read + kSize) % kSize == kCapacity) {
        return false;
    }
    m_Buffer[write] = byte;
    m_WriteIndex.store((write + 1) % kSize, std::memory_order_release);
    return true;
}

bool ReceiveQueue::Pop(uint8_t& byte) {
    const int32_t read = m_ReadIndex.load(std::memory_order_relaxed);
    const int32_t write = m_WriteIndex.load(std::memory_order_acquire);
    if (read == write) {
        return false;
    }
    byte = m_Buffer[read];
    m_ReadIndex.store((read + 1) % kSize, std::memory_order_release);
    return true;
}

}  // namespace orv
