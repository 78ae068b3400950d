// A program's view of its serial port: the operations its windows use of SerialComm, behind an
// interface, so that window tests hand in a fake link and a traffic tap can wrap the real one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "serial/port_open_result.h"
#include "serial/receive_queue.h"
#include "serial/serial_comm.h"

namespace orv {

class SerialLink {
  public:
    virtual ~SerialLink() = default;
    // Opens and configures the port (SerialComm::Open); what came of it.
    virtual PortOpenResult Open(const std::string& name, uint32_t baud, uint16_t tag) = 0;
    // Ends the connection; writes go nowhere afterwards.
    virtual void Close() = 0;
    // Writes a whole frame, all of it or nothing, within a short bound
    // (SerialComm::WriteFrame); true when it went out.
    virtual bool WriteFrame(const uint8_t* frame, size_t size) = 0;
    virtual bool IsConnected() const = 0;
    // The receive ring the watcher fills; read on the user-interface thread.
    virtual ReceiveQueue& Queue() = 0;
    // SerialComm::RoundTripMs: 0 on a local port.
    virtual int RoundTripMs() const { return 0; }
    // SerialComm::PeerAddress: the numeric address of a network port's server, empty for a
    // device.
    virtual std::string PeerAddress() const { return {}; }
};

// Makes a program's link; its notifications go to `callbacks` (see SerialCallbacks).
using SerialLinkFactory = std::function<std::unique_ptr<SerialLink>(SerialCallbacks callbacks)>;

// The real link: SerialComm.
std::unique_ptr<SerialLink> MakeSerialCommLink(SerialCallbacks callbacks);

}  // namespace orv
