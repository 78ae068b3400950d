// What the tests of a real serial line share: bounded waiting on a condition, a recorder of the
// watcher's callbacks for the test thread to wait on, and draining the receive ring.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "serial/serial_comm.h"

namespace orv {

inline constexpr std::chrono::seconds kLinkDeadline{5};

// Polls `done` until it holds or the deadline passes; for states no callback announces.
inline bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kLinkDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// Everything in the ring now.
inline std::vector<uint8_t> Drain(ReceiveQueue& ring) {
    std::vector<uint8_t> bytes;
    uint8_t byte = 0;
    while (ring.Pop(byte)) {
        bytes.push_back(byte);
    }
    return bytes;
}

// What the watcher reported, for the test thread to wait on.
class Recorder {
  public:
    SerialCallbacks Callbacks() {
        return {
            [this](uint16_t tag) { Record([&] { m_Receives.push_back(tag); }); },
            [this](const std::string& text) { Record([&] { m_Messages.push_back(text); }); },
            [this] { Record([&] { ++m_LinkLost; }); },
        };
    }

    bool WaitReceives(size_t count) {
        return WaitFor([&] { return m_Receives.size() >= count; });
    }
    bool WaitLinkLost() {
        return WaitFor([&] { return m_LinkLost > 0; });
    }
    bool WaitMessage() {
        return WaitFor([&] { return !m_Messages.empty(); });
    }
    std::vector<uint16_t> Receives() {
        std::lock_guard lock(m_Mutex);
        return m_Receives;
    }
    std::vector<std::string> Messages() {
        std::lock_guard lock(m_Mutex);
        return m_Messages;
    }
    int LinkLost() {
        std::lock_guard lock(m_Mutex);
        return m_LinkLost;
    }

  private:
    void Record(const std::function<void()>& change) {
        {
            std::lock_guard lock(m_Mutex);
            change();
        }
        m_Changed.notify_all();
    }
    bool WaitFor(const std::function<bool()>& done) {
        std::unique_lock lock(m_Mutex);
        return m_Changed.wait_for(lock, kLinkDeadline, done);
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<uint16_t> m_Receives;
    std::vector<std::string> m_Messages;
    int m_LinkLost = 0;
};

}  // namespace orv
