/*
 * Holds recent events in a queue with a running cost and trims it from the front on each addition.
 */
#include "serial/traffic_history.h"

#include <utility>

namespace orv {

TrafficHistory::TrafficHistory(int64_t spanMicros, size_t maxBytes)
    : m_SpanMicros(spanMicros), m_MaxBytes(maxBytes) {}

size_t TrafficHistory::CostOf(const TrafficEvent& event) {
    return sizeof(TrafficEvent) + event.bytes.capacity() + event.text.capacity();
}

void TrafficHistory::Add(TrafficEvent event) {
    const int64_t oldest = event.micros - m_SpanMicros;
    event.bytes.shrink_to_fit();
    m_Cost += CostOf(event);
    m_Events.push_back(std::move(event));
    // An event that alone costs more than the bound is removed too, which leaves the queue empty.
    while (!m_Events.empty() && (m_Cost > m_MaxBytes || m_Events.front().micros < oldest)) {
        m_Cost -= CostOf(m_Events.front());
        m_Events.pop_front();
    }
}

}  // namespace orv
