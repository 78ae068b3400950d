/*
 * Adapts SerialComm to the SerialLink interface: calls pass straight to the one SerialComm each
 * link owns, and the factory returns the link as an interface pointer, so destroying it closes the
 * port.
 */
#include "serial/serial_link.h"

#include <utility>

namespace orv {

namespace {

class SerialCommLink : public SerialLink {
  public:
    explicit SerialCommLink(SerialCallbacks callbacks) : m_Comm(std::move(callbacks)) {}

    PortOpenResult Open(const std::string& name, uint32_t baud, uint16_t tag) override {
        // The returned 1 or 0 is dropped because OpenResult gives the same outcome with its cause.
        m_Comm.Open(name, baud, tag);
        return m_Comm.OpenResult();
    }
    void Close() override { m_Comm.Close(); }
    bool WriteFrame(const uint8_t* frame, size_t size) override {
        return m_Comm.WriteFrame(frame, size);
    }
    bool IsConnected() const override { return m_Comm.IsConnected(); }
    ReceiveQueue& Queue() override { return m_Comm.m_QueueRead; }
    int RoundTripMs() const override { return m_Comm.RoundTripMs(); }
    std::string PeerAddress() const override { return m_Comm.PeerAddress(); }

  private:
    SerialComm m_Comm;
};

}  // namespace

std::unique_ptr<SerialLink> MakeSerialCommLink(SerialCallbacks callbacks) {
    return std::make_unique<SerialCommLink>(std::move(callbacks));
}

}  // namespace orv
