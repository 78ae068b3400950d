#include "simulators/common/testing/stalled_open.h"

#include <thread>

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// Asks `condition` until it holds or `timeout` passed.
template <typename Condition>
bool Within(std::chrono::milliseconds timeout, Condition condition) {
    const auto until = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

bool StalledOpenServer::Start() {
    return m_Case.stall == OpenStall::Connect ? m_Unanswered.Start() : m_Silent.Port() != 0;
}

std::string StalledOpenServer::PortName() const {
    const uint16_t port =
        m_Case.stall == OpenStall::Connect ? m_Unanswered.Port() : m_Silent.Port();
    return std::string(m_Case.scheme) + "://127.0.0.1:" + std::to_string(port);
}

bool StalledOpenServer::OpenWaits(std::chrono::milliseconds timeout) {
    if (m_Case.stall == OpenStall::Connect) {
        return Within(timeout, [&] { return m_Unanswered.ConnectWaiting(); });
    }
    // The set-up's first bytes show that the opener waits for their answer.
    const int waitMs = static_cast<int>(timeout.count());
    return m_Silent.Accept(waitMs) && !m_Silent.Receive(1, waitMs).empty();
}

bool StalledOpenServer::OpenerGone(std::chrono::milliseconds timeout) {
    if (m_Case.stall == OpenStall::Connect) {
        return Within(timeout, [&] { return !m_Unanswered.ConnectWaiting(); });
    }
    return m_Silent.Ended(static_cast<int>(timeout.count()));
}

}  // namespace orv
