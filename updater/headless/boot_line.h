// The update sequence on a serial session: its frames go to the port, the port's bytes and the
// session's timer expiries come back to it.
#pragma once

#include <functional>

#include "serial/headless/serial_session.h"
#include "updater/protocol/boot_sequence.h"

namespace orv {

class BootLine : public FrameWriter {
  public:
    explicit BootLine(SerialSession& session) : m_Session(session) {}

    bool WriteFrame(const uint8_t* bytes, size_t count) override {
        return m_Session.WriteFrame(bytes, count);
    }
    int RoundTripMs() const override { return m_Session.RoundTripMs(); }

    // Delivers received bytes and timer expiries to `sequence` until `done` returns true. `done`
    // is asked after every delivery and at least every `pollMs`.
    void RunUntil(BootSequence& sequence, const std::function<bool()>& done, int pollMs = 50);

  private:
    SerialSession& m_Session;
};

}  // namespace orv
