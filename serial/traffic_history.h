// The recent part of a recording: the events of the last `span` microseconds before the newest,
// and never more than `maxBytes` of memory (bytes, notes and a fixed cost per event); the oldest
// go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "serial/traffic_event.h"

namespace orv {

class TrafficHistory {
  public:
    TrafficHistory(int64_t spanMicros, size_t maxBytes);

    void Add(TrafficEvent event);
    const std::deque<TrafficEvent>& Events() const { return m_Events; }
    // The memory counted for the events held.
    size_t Cost() const { return m_Cost; }

    // What one event is counted for.
    static size_t CostOf(const TrafficEvent& event);

  private:
    const int64_t m_SpanMicros;
    const size_t m_MaxBytes;
    std::deque<TrafficEvent> m_Events;
    size_t m_Cost = 0;
};

}  // namespace orv
