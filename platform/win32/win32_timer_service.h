// Window timers on SetTimer: each timer set has a message-only window that receives WM_TIMER.
#pragma once

#include "platform/timers.h"

namespace orv {

class Win32TimerService : public TimerService {
  public:
    std::unique_ptr<TimerHost> CreateTimers(Handler onTimer) override;
};

}  // namespace orv
