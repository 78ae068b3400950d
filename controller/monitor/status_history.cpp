/*
 * Keeps answers and link losses in two queues whose times never run backwards. Each accepted event
 * is raised to at least the last one's time, appended, and then taken as the present for dropping
 * old entries.
 */
#include "controller/monitor/status_history.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace orv {

void StatusHistory::Add(StatusSample sample) {
    sample.timeMs = std::max(sample.timeMs, LastEventMs());
    const int64_t now = sample.timeMs;
    m_Samples.push_back(std::move(sample));
    m_Linked = true;
    if (m_Samples.size() > kMaxSamples) {
        m_Samples.pop_front();
    }
    Forget(now);
}

void StatusHistory::LinkLost(int64_t timeMs) {
    if (!m_Linked) {
        return;  // nothing came since the last loss
    }
    const int64_t now = std::max(timeMs, LastEventMs());
    m_Losses.push_back(now);
    m_Linked = false;
    Forget(now);
}

void StatusHistory::Forget(int64_t nowMs) {
    const int64_t oldest = nowMs - kSpanMs;
    // Looking only at the front is enough because the times ascend. An entry exactly ten minutes
    // old stays.
    while (!m_Samples.empty() && m_Samples.front().timeMs < oldest) {
        m_Samples.pop_front();
    }
    while (!m_Losses.empty() && m_Losses.front() < oldest) {
        m_Losses.pop_front();
    }
}

int64_t StatusHistory::LastEventMs() const {
    // Starting from the smallest value lets the very first event keep its own time.
    int64_t last = std::numeric_limits<int64_t>::min();
    if (!m_Samples.empty()) {
        last = m_Samples.back().timeMs;
    }
    if (!m_Losses.empty()) {
        last = std::max(last, m_Losses.back());
    }
    return last;
}

}  // namespace orv
