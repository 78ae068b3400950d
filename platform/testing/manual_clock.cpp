/*
 * Drives timers by a clock that moves when Advance is called, without real waiting. The hosts keep
 * the periods of their ids, while the clock keeps one queue of due times for all hosts. A host
 * refers to its clock and removes its entries when destroyed, so the clock must outlive it.
 */
#include "platform/testing/manual_clock.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace orv {

class ManualClock::Host : public TimerHost {
  public:
    Host(ManualClock& clock, Handler handler) : m_Clock(clock), m_Handler(std::move(handler)) {}
    ~Host() override { m_Clock.Forget(this); }

    void SetTimer(int id, int periodMs) override {
        // At least 1, because a period of zero would be due again at once and Advance would never
        // end. Stored before arming, as Advance looks up the period of each entry it fires.
        m_Periods[id] = std::max(periodMs, 1);
        m_Clock.Arm(this, id, m_Periods[id]);
    }
    void KillTimer(int id) override {
        m_Periods.erase(id);
        m_Clock.Disarm(this, id);
    }
    bool IsTimerRunning(int id) const override { return m_Periods.count(id) != 0; }

    int Period(int id) const { return m_Periods.at(id); }
    void Fire(int id) { m_Handler(id); }

  private:
    ManualClock& m_Clock;
    Handler m_Handler;
    std::map<int, int> m_Periods;
};

ManualClock::ManualClock() = default;
ManualClock::~ManualClock() = default;

std::unique_ptr<TimerHost> ManualClock::CreateTimers(Handler onTimer) {
    return std::make_unique<Host>(*this, std::move(onTimer));
}

void ManualClock::Arm(Host* host, int id, int periodMs) {
    Disarm(host, id);
    // The sequence number orders timers due at the same moment by when they were armed.
    m_Due.emplace(std::make_pair(m_Now + periodMs, m_Sequence++), Entry{host, id});
}

void ManualClock::Disarm(Host* host, int id) {
    std::erase_if(m_Due, [&](const auto& e) { return e.second.host == host && e.second.id == id; });
}

void ManualClock::Forget(Host* host) {
    std::erase_if(m_Due, [&](const auto& e) { return e.second.host == host; });
}

void ManualClock::Advance(int64_t ms) {
    const int64_t end = m_Now + ms;
    // A period of 10 set at time 0 fires at 10 and 20 during Advance(25), which ends at 25 with
    // the next expiry due at 30.
    while (!m_Due.empty() && m_Due.begin()->first.first <= end) {
        const auto first = m_Due.begin();
        const Entry entry = first->second;
        m_Now = first->first.first;
        m_Due.erase(first);
        // Re-arm before the handler runs, so the handler's own Set/KillTimer wins.
        m_Due.emplace(std::make_pair(m_Now + entry.host->Period(entry.id), m_Sequence++), entry);
        entry.host->Fire(entry.id);
    }
    m_Now = end;
}

}  // namespace orv
