// The update sequence on a serial port without a window: the port, its frame writer and the
// event loop that hands received bytes and timer expiries to the sequence.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "serial/serial_comm.h"
#include "updater/headless/event_loop.h"
#include "updater/protocol/boot_sequence.h"

namespace orv {

class SerialSession : public FrameWriter {
  public:
    static constexpr uint32_t kBaud = 57600;

    SerialSession();

    // Opens the port; on failure `error` holds the reason.
    bool Open(const std::string& port, std::string& error);
    void Close() { m_Serial.Close(); }

    TimerHost& Timers() { return m_Loop; }

    // The port hung up or kept refusing output (since Open).
    bool LinkLost() const { return m_LinkLost.load(); }
    // Received bytes dropped because the receive ring was full.
    uint64_t BytesLost() const { return m_Serial.BytesLost(); }

    // Writes the frame to the port (nothing when it is closed).
    bool WriteFrame(const uint8_t* bytes, size_t count) override;
    int RoundTripMs() const override { return m_Serial.RoundTripMs(); }
    // The numeric address of a network port's server; empty for a device.
    std::string PeerAddress() const { return m_Serial.PeerAddress(); }

    // Delivers received bytes and timer expiries to `sequence` until `done` returns true. `done`
    // is asked after every delivery and at least every `pollMs`.
    void RunUntil(BootSequence& sequence, const std::function<bool()>& done, int pollMs = 50);

  private:
    EventLoop m_Loop;
    std::atomic<bool> m_LinkLost{false};
    SerialComm m_Serial;
};

}  // namespace orv
