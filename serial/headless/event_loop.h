// The headless runner's one thread of work: window timers on the steady clock and the serial
// watcher's receive notifications, delivered in the calling thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

#include "platform/timers.h"

namespace orv {

class EventLoop : public TimerHost {
  public:
    using Clock = std::chrono::steady_clock;

    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    bool IsTimerRunning(int id) const override;

    // Any thread: bytes are waiting; wakes RunOnce.
    void Notify();

    // Waits until a notification, a due timer or `maxWait`, then calls onNotify (when notified)
    // and onTimer for each timer due, in order of due time. Handlers may set and kill timers.
    void RunOnce(std::chrono::milliseconds maxWait, const std::function<void()>& onNotify,
                 const std::function<void(int id)>& onTimer);

  private:
    struct Timer {
        Clock::time_point due;
        Clock::duration period;
    };
    std::map<int, Timer> m_Timers;  // user thread only

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Notified = false;  // guarded by m_Mutex
};

}  // namespace orv
