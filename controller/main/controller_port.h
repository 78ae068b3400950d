// The main window's view of its serial port: the operations it uses of SerialComm, behind an
// interface so that window tests can give it a port that records what is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "serial/receive_queue.h"

namespace orv {

// Notifications of the port. They arrive on the port's watcher thread: the receiver posts them
// to the UI thread.
struct PortEvents {
    std::function<void(uint16_t tag)> onReceive;
    std::function<void(const std::string& text)> onMessage;
    std::function<void()> onLinkLost;
};

class ControllerPort {
  public:
    virtual ~ControllerPort() = default;
    // True when the port was opened and configured.
    virtual bool Open(const std::string& name, uint32_t baud, uint16_t tag) = 0;
    // Why the last Open failed: the system's error code (errno), 0 when unknown.
    virtual int OpenError() const = 0;
    // Ends the connection; writes go nowhere afterwards.
    virtual void Close() = 0;
    virtual int WriteByte(const uint8_t* byte) = 0;
    // Writes a whole frame, all of it or nothing, within a short bound
    // (SerialComm::WriteFrame); true when it went out.
    virtual bool WriteFrame(const uint8_t* frame, size_t size) = 0;
    virtual bool IsConnected() const = 0;
    // The receive ring the watcher fills.
    virtual ReceiveQueue& Queue() = 0;
};

using ControllerPortFactory = std::function<std::unique_ptr<ControllerPort>(PortEvents events)>;

}  // namespace orv
