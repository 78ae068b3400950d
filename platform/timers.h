// Window timers by id. SetTimer restarts a running timer with the new period; expiry is delivered
// as OnTimer(id) on the UI thread, again every period until KillTimer.
#pragma once

#include <functional>
#include <memory>

namespace orv {

class TimerHost {
public:
    virtual ~TimerHost() = default;
    virtual void SetTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    virtual bool IsTimerRunning(int id) const = 0;
};

// Makes the timer set of one window; `onTimer` receives each expiry.
class TimerService {
public:
    using Handler = std::function<void(int id)>;
    virtual ~TimerService() = default;
    virtual std::unique_ptr<TimerHost> CreateTimers(Handler onTimer) = 0;
};

}  // namespace orv
