// Virtual time for tests: timers fire only when the test advances the clock, in time order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/timers.h"

namespace orv {

class ManualClock : public TimerService {
  public:
    ManualClock();
    ~ManualClock() override;

    std::unique_ptr<TimerHost> CreateTimers(Handler onTimer) override;

    // Moves virtual time forward by `ms`, firing every expiry that falls inside, in order of
    // due time (ties in order of arming). Handlers may set and kill timers while it runs.
    void Advance(int64_t ms);
    int64_t Now() const { return m_Now; }

  private:
    class Host;
    struct Entry {
        Host* host;
        int id;
    };
    void Arm(Host* host, int id, int periodMs);
    void Disarm(Host* host, int id);
    void Forget(Host* host);

    int64_t m_Now = 0;
    uint64_t m_Sequence = 0;
    // (due time, arming sequence) -> timer
    std::map<std::pair<int64_t, uint64_t>, Entry> m_Due;
};

}  // namespace orv
