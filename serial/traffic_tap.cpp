#include "serial/traffic_tap.h"

#include <atomic>
#include <utility>

namespace orv {
namespace {

std::atomic<TrafficTap*> g_Installed{nullptr};

}  // namespace

TrafficTap::TrafficTap() : m_Start(std::chrono::steady_clock::now()) {}

void TrafficTap::Wrote(const uint8_t* bytes, size_t count) {
    Add(TrafficDirection::Written, bytes, count, {});
}

void TrafficTap::Read(const uint8_t* bytes, size_t count) {
    Add(TrafficDirection::Read, bytes, count, {});
}

void TrafficTap::Link(std::string text) {
    Add(TrafficDirection::Link, nullptr, 0, std::move(text));
}

void TrafficTap::Add(TrafficDirection direction, const uint8_t* bytes, size_t count,
                     std::string text) {
    if (direction != TrafficDirection::Link && count == 0) {
        return;
    }
    TrafficEvent event{0, direction, std::vector<uint8_t>(bytes, bytes + count), std::move(text)};
    const std::lock_guard lock(m_Mutex);
    const int64_t now = MicrosNow();  // under the lock, so that times rise in queue order
    if (m_PendingBytes + count > kPendingLimit) {
        m_Dropped += count;
        return;
    }
    if (m_Dropped != 0) {
        m_Pending.push_back(
            {now,
             TrafficDirection::Link,
             {},
             "recorder overloaded: " + std::to_string(m_Dropped) + " bytes not recorded"});
        m_Dropped = 0;
    }
    event.micros = now;
    m_PendingBytes += count;
    m_Pending.push_back(std::move(event));
}

std::vector<TrafficEvent> TrafficTap::Take() {
    std::vector<TrafficEvent> taken;
    const std::lock_guard lock(m_Mutex);
    taken.swap(m_Pending);
    m_PendingBytes = 0;
    return taken;
}

int64_t TrafficTap::MicrosNow() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 m_Start)
        .count();
}

void InstallTrafficTap(TrafficTap* tap) {
    g_Installed.store(tap, std::memory_order_release);
}

TrafficTap* InstalledTrafficTap() {
    return g_Installed.load(std::memory_order_acquire);
}

}  // namespace orv
