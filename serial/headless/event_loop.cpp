/*
 * Delivers timers and notifications from other threads on the thread that calls RunOnce. Notify
 * sets a flag under the mutex and wakes the wait; several calls before RunOnce takes the flag lead
 * to one onNotify. The timer map has no lock, so the timer methods belong on RunOnce's thread.
 */
#include "serial/headless/event_loop.h"

#include <algorithm>
#include <utility>

namespace orv {

void EventLoop::SetTimer(int id, int periodMs) {
    // At least 1 ms: with a period of 0 a timer would stay due and the firing loop would not end.
    const Clock::duration period = std::chrono::milliseconds(std::max(periodMs, 1));
    m_Timers[id] = Timer{Clock::now() + period, period};
}

void EventLoop::KillTimer(int id) {
    m_Timers.erase(id);
}

bool EventLoop::IsTimerRunning(int id) const {
    return m_Timers.count(id) != 0;
}

void EventLoop::Notify() {
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Notified = true;
    }
    m_Wake.notify_one();
}

void EventLoop::RunOnce(std::chrono::milliseconds maxWait, const std::function<void()>& onNotify,
                        const std::function<void(int id)>& onTimer) {
    Clock::time_point until = Clock::now() + maxWait;
    for (const auto& [id, timer] : m_Timers) {
        until = std::min(until, timer.due);
    }
    bool notified = false;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Wake.wait_until(lock, until, [this] { return m_Notified; });
        // Cleared before the handler runs, so a Notify during onNotify is kept for the next
        // RunOnce.
        notified = std::exchange(m_Notified, false);
    }
    if (notified) {
        onNotify();
    }
    // Fire what is due, earliest first; a handler may change the set, so look again each time.
    for (;;) {
        const Clock::time_point now = Clock::now();
        auto next = std::min_element(
            m_Timers.begin(), m_Timers.end(),
            [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (next == m_Timers.end() || next->second.due > now) {
            return;
        }
        const int id = next->first;
        // Moved on before the handler, which may erase this timer. Counting from the due time
        // avoids drift and makes up missed expiries: a 50 ms timer due at 100 and reached at 170
        // fires for 100 and 150, then waits for 200.
        next->second.due += next->second.period;
        onTimer(id);
    }
}

}  // namespace orv
