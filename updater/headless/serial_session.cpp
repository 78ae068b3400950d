/*
 * Ties a serial port to an event loop: the port's callbacks wake the loop, which drains the
 * receive queue into the update sequence and passes on timer expiries.
 */
#include "updater/headless/serial_session.h"

#include "serial/port_open_result.h"

namespace orv {

// The callbacks use m_Loop and m_LinkLost, so both are declared before m_Serial: they exist before
// it and outlive it.
SerialSession::SerialSession()
    : m_Serial(SerialCallbacks{[this](uint16_t) { m_Loop.Notify(); },
                               {},
                               [this]() {
                                   m_LinkLost = true;
                                   m_Loop.Notify();
                               }}) {}

bool SerialSession::Open(const std::string& port, std::string& error) {
    if (m_Serial.Open(port, kBaud, 0)) {
        return true;
    }
    error = PortOpenText(m_Serial.OpenResult());
    return false;
}

bool SerialSession::WriteFrame(const uint8_t* bytes, size_t count) {
    // A frame the line does not take in time is dropped whole; the answer's time-out then ends
    // the sequence.
    return m_Serial.WriteFrame(bytes, count);
}

void SerialSession::RunUntil(BootSequence& sequence, const std::function<bool()>& done,
                             int pollMs) {
    uint8_t bytes[ReceiveQueue::kSize];
    const auto drain = [&] {
        size_t count = 0;
        while (count < sizeof bytes && m_Serial.m_QueueRead.Pop(bytes[count])) {
            ++count;
        }
        sequence.OnBytes(bytes, count);
    };
    const auto onTimer = [&](int id) { sequence.OnTimer(id); };
    // A lost link only sets its flag and wakes the loop; leaving is up to `done`, which is asked
    // before the first wait as well.
    while (!done()) {
        m_Loop.RunOnce(std::chrono::milliseconds(pollMs), drain, onTimer);
    }
}

}  // namespace orv
