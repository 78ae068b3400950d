// The recording point of the serial link: SerialComm tells it every byte written and read and
// the link's events. It only time-stamps and queues them (a short lock, no formatting, no I/O),
// so the watcher thread and the write path never wait for the recording; the recorder's own
// thread takes them from here.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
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

    // Any thread.
    void Wrote(const uint8_t* bytes, size_t count);
    void Read(const uint8_t* bytes, size_t count);
    void Link(std::string text);

    // The recorder: everything queued since the last call, in the order it happened.
    std::vector<TrafficEvent> Take();

  private:
    void Add(TrafficDirection direction, const uint8_t* bytes, size_t count, std::string text);
    int64_t MicrosNow() const;

    const std::chrono::steady_clock::time_point m_Start;
    std::mutex m_Mutex;
    std::vector<TrafficEvent> m_Pending;
    size_t m_PendingBytes = 0;
    uint64_t m_Dropped = 0;  // bytes not queued since the last report
};

// The tap of the program's recorder, for every SerialComm and port watch of the process; null
// when nothing records. The tap must outlive every serial link that can use it.
void InstallTrafficTap(TrafficTap* tap);
TrafficTap* InstalledTrafficTap();

}  // namespace orv
