// An open of the fake serial link that waits as a network open waits: until the test lets it
// finish or the NetworkOpenCancel of the thread it runs on stops it. Both programs' window tests
// of a network port's open use it as the fake link's openResultOf.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "serial/network/network_open_cancel.h"
#include "serial/port_open_result.h"

namespace orv::test {

// An open held longer than a few seconds gives up, so that a window that waits for it fails the
// test instead of hanging it.
class OpenGate {
  public:
    PortOpenResult Hold() {
        bool cancelled = false;
        std::optional<NetworkOpenCancel::Watch> watch;
        if (NetworkOpenCancel* cancel = ThreadNetworkOpenCancel()) {
            watch.emplace(cancel->OnCancel([this, &cancelled] {
                const std::lock_guard lock(m_Lock);
                cancelled = true;
                m_Changed.notify_all();
            }));
        }
        std::unique_lock lock(m_Lock);
        ++m_Held;
        m_Changed.notify_all();
        const bool finished = m_Changed.wait_for(lock, std::chrono::seconds(3),
                                                 [&] { return m_Finishes > 0 || cancelled; });
        --m_Held;
        ++m_Returned;
        if (cancelled) {
            ++m_Cancelled;
            return PortOpenResult::Failed(PortOpenCause::Cancelled);
        }
        if (finished) {
            --m_Finishes;
        }
        return finished ? m_Result : PortOpenResult::Failed(PortOpenCause::TimedOut);
    }
    // Lets one held open (or the next one) finish with `result`.
    void Finish(PortOpenResult result = {}) {
        const std::lock_guard lock(m_Lock);
        m_Result = std::move(result);
        ++m_Finishes;
        m_Changed.notify_all();
    }
    bool Held() {
        const std::lock_guard lock(m_Lock);
        return m_Held > 0;
    }
    int Returned() {
        const std::lock_guard lock(m_Lock);
        return m_Returned;
    }
    // Opens that ended because they were cancelled.
    int Cancelled() {
        const std::lock_guard lock(m_Lock);
        return m_Cancelled;
    }

  private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    int m_Held = 0;
    int m_Finishes = 0;
    int m_Returned = 0;
    int m_Cancelled = 0;
    PortOpenResult m_Result;
};

}  // namespace orv::test
