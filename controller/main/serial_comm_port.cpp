/*
 * Puts a SerialComm behind the ControllerPort interface: the factory moves the caller's event
 * callbacks into it, and the port's calls are then forwarded to that one object, which also holds
 * the receive queue.
 */
#include "controller/main/serial_comm_port.h"

#include <utility>

#include "serial/serial_comm.h"

namespace orv {

namespace {

class SerialCommPort : public ControllerPort {
  public:
    explicit SerialCommPort(PortEvents events)
        : m_Comm(SerialCallbacks{.onReceive = std::move(events.onReceive),
                                 .onMessage = std::move(events.onMessage),
                                 .onLinkLost = std::move(events.onLinkLost)}) {}

    bool Open(const std::string& name, uint32_t baud, uint16_t tag) override {
        // Only a result of 1 counts as opened; any other value becomes false, and the caller asks
        // OpenError for the cause.
        return m_Comm.Open(name, baud, tag) == 1;
    }
    int OpenError() const override { return m_Comm.OpenError(); }
    void Close() override { m_Comm.Close(); }
    int WriteByte(const uint8_t* byte) override { return m_Comm.WriteByte(byte); }
    bool WriteFrame(const uint8_t* frame, size_t size) override {
        return m_Comm.WriteFrame(frame, size);
    }
    bool IsConnected() const override { return m_Comm.IsConnected(); }
    // A reference into m_Comm, so it must not be used after the port is destroyed.
    ReceiveQueue& Queue() override { return m_Comm.m_QueueRead; }

  private:
    SerialComm m_Comm;
};

}  // namespace

std::unique_ptr<ControllerPort> MakeSerialCommPort(PortEvents events) {
    return std::make_unique<SerialCommPort>(std::move(events));
}

}  // namespace orv
