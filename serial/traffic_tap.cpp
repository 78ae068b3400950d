/*
 * Queues the serial link's events under one mutex until Take moves them out. Reads and link events
 * enter complete, while a write enters as an open slot in BeginWrite and gets its bytes in
 * EndWrite, found again by its ticket. Take stops at the first open slot, which keeps the order.
 * The ready callback runs after the mutex is released, so it may take locks of its own.
 */
#include "serial/traffic_tap.h"

#include <atomic>
#include <utility>

namespace orv {
namespace {

std::atomic<TrafficTap*> g_Installed{nullptr};

}  // namespace

TrafficTap::TrafficTap() : m_Start(std::chrono::steady_clock::now()) {}

uint64_t TrafficTap::BeginWrite() {
    const std::lock_guard lock(m_Mutex);
    Add({0, TrafficDirection::Written, {}, {}}, true);
    // The ticket counts slots since the start, so it survives a Take in between. With 5 taken and
    // 3 pending it is 7; once two more are taken, 7 - 7 finds the slot at index 0.
    return m_Taken + m_Pending.size() - 1;
}

void TrafficTap::EndWrite(uint64_t ticket, const uint8_t* bytes, size_t count) {
    // Copied before locking, so that the allocation does not hold up other threads.
    std::vector<uint8_t> copy(bytes, bytes + count);
    {
        const std::lock_guard lock(m_Mutex);
        Queued& write = m_Pending[ticket - m_Taken];
        write.open = false;
        // Beyond the limit the slot closes without bytes: Take then discards it, and the next Add
        // reports the loss.
        if (m_PendingBytes + count > kPendingLimit) {
            m_Dropped += count;
        } else {
            m_PendingBytes += count;
            write.event.bytes = std::move(copy);
        }
    }
    Ready();  // the write, and what waited behind it
}

void TrafficTap::Read(const uint8_t* bytes, size_t count) {
    if (count == 0) {
        return;
    }
    TrafficEvent event{0, TrafficDirection::Read, std::vector<uint8_t>(bytes, bytes + count), {}};
    {
        const std::lock_guard lock(m_Mutex);
        if (m_PendingBytes + count > kPendingLimit) {
            m_Dropped += count;
            return;
        }
        m_PendingBytes += count;
        Add(std::move(event), false);
    }
    Ready();
}

void TrafficTap::Link(std::string text) {
    {
        const std::lock_guard lock(m_Mutex);
        Add({0, TrafficDirection::Link, {}, std::move(text)}, false);
    }
    Ready();
}

void TrafficTap::Add(TrafficEvent event, bool open) {
    const int64_t now = MicrosNow();  // under the lock, so that times rise in queue order
    if (m_Dropped != 0) {
        m_Pending.push_back(
            {{now,
              TrafficDirection::Link,
              {},
              "recorder overloaded: " + std::to_string(m_Dropped) + " bytes not recorded"},
             false});
        m_Dropped = 0;
    }
    event.micros = now;
    m_Pending.push_back({std::move(event), open});
}

std::vector<TrafficEvent> TrafficTap::Take() {
    std::vector<TrafficEvent> taken;
    const std::lock_guard lock(m_Mutex);
    size_t ready = 0;
    while (ready < m_Pending.size() && !m_Pending[ready].open) {
        Queued& queued = m_Pending[ready++];
        // Must come before the move below, which takes the bytes away and with them the size to
        // give back.
        m_PendingBytes -= queued.event.bytes.size();
        // A write the line took nothing of leaves no line.
        if (queued.event.direction != TrafficDirection::Written || !queued.event.bytes.empty()) {
            taken.push_back(std::move(queued.event));
        }
    }
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + static_cast<long>(ready));
    // Counts discarded writes as well, since tickets number slots and not the events returned.
    m_Taken += ready;
    return taken;
}

int64_t TrafficTap::MicrosNow() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 m_Start)
        .count();
}

void InstallTrafficTap(TrafficTap* tap) {
    // Pairs with the acquire load below: a thread that sees the pointer also sees the tap fully
    // set up.
    g_Installed.store(tap, std::memory_order_release);
}

TrafficTap* InstalledTrafficTap() {
    return g_Installed.load(std::memory_order_acquire);
}

}  // namespace orv
