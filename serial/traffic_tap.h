// The recording point of the serial link: SerialComm tells it every byte written and read and
// the link's events. It only time-stamps and queues them (a short lock, no formatting, no I/O),
// so the watcher thread and the write path never wait for the recording; the recorder's own
// thread takes them from here.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "serial/traffic_event.h"

namespace orv {

class TrafficTap {
  public:
    // Bytes queued for the recorder at most; beyond it bytes are counted as dropped and a link
    // event says how many, so that a stalled recorder never grows without bound.
    static constexpr size_t kPendingLimit = 4u << 20;

    TrafficTap();  // the recording's clock starts here

    // A write takes its place in the order when it begins, so that an answer read while the
    // write is still under way comes after it; its bytes are what the line took, known when it
    // ends (none: the event is dropped). Until then later events wait behind it. One write at a
    // time; the writing thread.
    uint64_t BeginWrite();
    void EndWrite(uint64_t ticket, const uint8_t* bytes, size_t count);
    // Any thread.
    void Read(const uint8_t* bytes, size_t count);
    void Link(std::string text);

    // The recorder: everything queued since the last call, in the order it happened, up to a
    // write that has not ended yet.
    std::vector<TrafficEvent> Take();
    // The recorder: `ready` is called (outside the lock, on the thread of the event) whenever an
    // event becomes ready to take, so that the recorder can sleep until there is one. Set before
    // the tap is installed.
    void OnReady(std::function<void()> ready) { m_Ready = std::move(ready); }

  private:
    struct Queued {
        TrafficEvent event;
        bool open = false;  // a write that has not ended
    };

    // Queues the event, time-stamped now, after a report of bytes dropped before it. Under the
    // lock.
    void Add(TrafficEvent event, bool open);
    int64_t MicrosNow() const;

    void Ready() const {
        if (m_Ready) {
            m_Ready();
        }
    }

    const std::chrono::steady_clock::time_point m_Start;
    std::function<void()> m_Ready;
    std::mutex m_Mutex;
    std::vector<Queued> m_Pending;
    uint64_t m_Taken = 0;  // events taken since the start: the ticket of m_Pending[0]
    size_t m_PendingBytes = 0;
    uint64_t m_Dropped = 0;  // bytes not queued since the last report
};

// The tap of the program's recorder, for every SerialComm and port watch of the process; null
// when nothing records. The tap must outlive every serial link that can use it.
void InstallTrafficTap(TrafficTap* tap);
TrafficTap* InstalledTrafficTap();

}  // namespace orv
