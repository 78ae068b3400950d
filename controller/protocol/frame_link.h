// The controller's side of the frame layer: SendCommand frames a request and writes it byte by
// byte; OnReceive drains the receive ring and hands every accepted frame to the dispatcher.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "controller/protocol/acu_frame.h"
#include "serial/receive_queue.h"

namespace orv {

class FrameLink {
  public:
    // Writes the payload of `code` into `staging` and returns its length (0 for an unknown code).
    using RequestBuilder = std::function<uint8_t(uint8_t code, uint8_t* staging)>;
    // Writes one byte to the line; returns the count written (ignored).
    using ByteWriter = std::function<int(const uint8_t* byte)>;
    using Dispatcher = std::function<void(const PayloadView& payload)>;

    FrameLink(RequestBuilder builder, ByteWriter writer, Dispatcher dispatcher);

    void SendCommand(uint8_t code);
    // Takes the bytes in the ring at this moment; later arrivals wait for the next call.
    void OnReceive(ReceiveQueue& ring);

  private:
    RequestBuilder m_Builder;
    ByteWriter m_Writer;
    Dispatcher m_Dispatcher;
    std::array<uint8_t, kFrameBufferSize> m_Staging{};
    std::array<uint8_t, kFrameBufferSize> m_Transmit{};
    FrameAssembler m_Assembler;
};

}  // namespace orv
