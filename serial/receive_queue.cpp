/*
 * Moves bytes from one producer thread to one consumer thread through a circular buffer without
 * locks. Push advances only the write index and Pop only the read index, each with release order,
 * and each reads the other side's index with acquire order, so a stored byte is visible before it
 * is counted. Reset writes both.
 */
#include "serial/receive_queue.h"

namespace orv {

void ReceiveQueue::Reset() {
    m_Buffer.fill(0);
    m_WriteIndex.store(0, std::memory_order_release);
    m_ReadIndex.store(0, std::memory_order_release);
    m_Overflowing = false;
    m_Gap.store(false, std::memory_order_release);
    m_Lost.store(0, std::memory_order_relaxed);
}

int32_t ReceiveQueue::Count() const {
    const int32_t write = m_WriteIndex.load(std::memory_order_acquire);
    const int32_t read = m_ReadIndex.load(std::memory_order_acquire);
    // Adding kSize keeps the difference from going negative once the write index has wrapped:
    // write 3 and read 8190 give 5.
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

void ReceiveQueue::EndOverflow() {
    m_Overflowing = false;
    // Released before the write index of the next byte stored is.
    m_Gap.store(true, std::memory_order_release);
}

void ReceiveQueue::CountLost(int bytes) {
    m_Lost.fetch_add(static_cast<uint64_t>(bytes), std::memory_order_relaxed);
}

bool ReceiveQueue::TakeGap() {
    // Reading and clearing are one step, so a mark set meanwhile stays for the next call.
    return m_Gap.exchange(false, std::memory_order_acq_rel);
}

}  // namespace orv
