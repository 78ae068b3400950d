// An interrupt during a network open without a window: the open stops at once instead of
// waiting out its bound. The signal handler only sets the flag (all it may do safely), so a
// thread of the watch's own looks at the flag and cancels the opens on the constructing thread
// once it is set.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "serial/network/network_open_cancel.h"

namespace orv {

class InterruptWatch {
  public:
    // The flag is 0 until an interrupt came (CatchInterrupts); null watches nothing.
    explicit InterruptWatch(const std::atomic<int>* interrupt);
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

  private:
    void Watch(const std::atomic<int>& interrupt);

    NetworkOpenCancel m_Cancel;
    NetworkOpenCancelScope m_Scope{m_Cancel};
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Ending = false;  // guarded by m_Lock
    std::thread m_Watcher;
};

}  // namespace orv
