/*
 * Runs a serial port's traffic on the caller's thread. The port's callbacks only notify the event
 * loop, and RunUntil turns that loop, which calls the caller's handlers. A lost link takes the
 * same path as received bytes, with an atomic flag to tell it apart.
 */
#include "serial/headless/serial_session.h"

#include "serial/headless/interrupt_watch.h"
#include "serial/port_open_result.h"

namespace orv {

SerialSession::SerialSession()
    : m_Serial(SerialCallbacks{[this](uint16_t) { m_Loop.Notify(); },
                               {},
                               [this]() {
                                   // Set before Notify, so the onReceive call it causes already
                                   // sees LinkLost as true.
                                   m_LinkLost = true;
                                   m_Loop.Notify();
                               }}) {}

bool SerialSession::Open(const std::string& port, std::string& error,
                         const std::atomic<int>* interrupt) {
    // Lives until Open returns, so the interrupt is watched during the whole open and no longer.
    const InterruptWatch stoppable(interrupt);
    if (m_Serial.Open(port, kBaud, 0)) {
        return true;
    }
    error = PortOpenText(m_Serial.OpenResult());
    return false;
}

bool SerialSession::WriteFrame(const uint8_t* bytes, size_t count) {
    // A frame the line does not take in time is dropped whole; the answer's time-out then tells.
    return m_Serial.WriteFrame(bytes, count);
}

void SerialSession::RunUntil(const std::function<void()>& onReceive,
                             const std::function<void(int id)>& onTimer,
                             const std::function<bool()>& done, int pollMs) {
    // Asked before the first wait too: a run that is already done delivers nothing.
    while (!done()) {
        m_Loop.RunOnce(std::chrono::milliseconds(pollMs), onReceive, onTimer);
    }
}

}  // namespace orv
