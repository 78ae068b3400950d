// Window timers on Qt's event loop: one QTimer per id, delivering on the thread that made them.
#pragma once

#include "platform/timers.h"

namespace orv {

class QtTimerService : public TimerService {
  public:
    std::unique_ptr<TimerHost> CreateTimers(Handler onTimer) override;
};

}  // namespace orv
