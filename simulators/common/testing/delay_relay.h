// A TCP relay on loopback that holds every chunk for a fixed time in each direction: a slow
// network (a satellite hop) between a program and a server, for tests. One client at a time;
// it stops with its owner, and by itself after kMostLifetime. In the Windows build under Wine it
// is the native program delay-relay (delay_relay_main.cpp), which process-launcher starts.
#pragma once

#include <chrono>
#include <cstdint>

#ifdef _WIN32
#include "simulators/common/child_process.h"
#else
#include <thread>
#endif

namespace orv {

class DelayRelay {
  public:
    static constexpr std::chrono::minutes kMostLifetime{10};

    DelayRelay() = default;
    ~DelayRelay();
    DelayRelay(const DelayRelay&) = delete;
    DelayRelay& operator=(const DelayRelay&) = delete;

    // Listens on a free loopback port and relays each connection to loopback `targetPort`,
    // every chunk delayed by `delayMs` each way. False when it could not listen.
    bool Start(uint16_t targetPort, int delayMs);
    uint16_t Port() const { return m_Port; }

  private:
    uint16_t m_Port = 0;
#ifdef _WIN32
    ChildProcess m_Relay;
#else
    void Run();

    int m_Listener = -1;
    int m_WakeRead = -1;
    int m_WakeWrite = -1;
    uint16_t m_TargetPort = 0;
    int m_DelayMs = 0;
    std::thread m_Thread;
#endif
};

}  // namespace orv
