/*
 * Runs window timers as QTimer objects, created when an id is first set and kept until the host is
 * destroyed. Setting, killing and restarting an id act on that one object.
 */
#include "platform/qt/qt_timer_service.h"

#include <QTimer>
#include <algorithm>
#include <map>

namespace orv {

namespace {

class QtTimerHost : public TimerHost {
  public:
    explicit QtTimerHost(TimerService::Handler handler) : m_Handler(std::move(handler)) {}

    void SetTimer(int id, int periodMs) override {
        // A new id gets a null entry here, so the timeout is connected once per id; connecting at
        // each restart would call the handler several times per expiry.
        std::unique_ptr<QTimer>& timer = m_Timers[id];
        if (timer == nullptr) {
            timer = std::make_unique<QTimer>();
            QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                             [this, id] { m_Handler(id); });
        }
        // Zero or less becomes 1 ms, as a zero period would fire on each pass of the event loop.
        timer->start(std::max(periodMs, 1));  // restarts a running timer
    }

    // The timer object stays, so a handler may kill the timer that is calling it.
    void KillTimer(int id) override {
        if (const auto it = m_Timers.find(id); it != m_Timers.end()) {
            it->second->stop();
        }
    }

    bool IsTimerRunning(int id) const override {
        const auto it = m_Timers.find(id);
        // A killed timer is still in the map, so being found is not enough.
        return it != m_Timers.end() && it->second->isActive();
    }

  private:
    TimerService::Handler m_Handler;
    std::map<int, std::unique_ptr<QTimer>> m_Timers;
};

}  // namespace

std::unique_ptr<TimerHost> QtTimerService::CreateTimers(Handler onTimer) {
    return std::make_unique<QtTimerHost>(std::move(onTimer));
}

}  // namespace orv
