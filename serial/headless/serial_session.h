// A serial port driven without a window: the port, its frame writer and the event loop that
// hands received bytes and timer expiries to the program's protocol on the calling thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "serial/headless/event_loop.h"
#include "serial/serial_comm.h"

namespace orv {

class SerialSession {
  public:
    static constexpr uint32_t kBaud = 57600;

    SerialSession();

    // Opens the port; on failure `error` holds the reason. A network open stops at once when
    // `interrupt` (CatchInterrupts) is set or becomes set meanwhile.
    bool Open(const std::string& port, std::string& error,
              const std::atomic<int>* interrupt = nullptr);
    void Close() { m_Serial.Close(); }
    bool IsOpen() const { return m_Serial.IsConnected(); }

    TimerHost& Timers() { return m_Loop; }
    // The receive ring, drained by the onReceive handler of RunUntil.
    ReceiveQueue& Queue() { return m_Serial.m_QueueRead; }

    // The port hung up or kept refusing output (since Open).
    bool LinkLost() const { return m_LinkLost.load(); }
    // Received bytes dropped because the receive ring was full.
    uint64_t BytesLost() const { return m_Serial.BytesLost(); }
    // SerialComm::RoundTripMs: 0 on a local port, the measured round trip of a network port.
    int RoundTripMs() const { return m_Serial.RoundTripMs(); }
    // The numeric address of a network port's server; empty for a device.
    std::string PeerAddress() const { return m_Serial.PeerAddress(); }

    // Writes the frame to the port (nothing when it is closed).
    bool WriteFrame(const uint8_t* bytes, size_t count);

    // Calls onReceive when bytes are waiting (and once the link is lost) and onTimer for each
    // timer expiry until `done` returns true. `done` is asked after every delivery and at least
    // every `pollMs`.
    void RunUntil(const std::function<void()>& onReceive,
                  const std::function<void(int id)>& onTimer, const std::function<bool()>& done,
                  int pollMs = 50);

  private:
    EventLoop m_Loop;
    std::atomic<bool> m_LinkLost{false};
    SerialComm m_Serial;
};

}  // namespace orv
