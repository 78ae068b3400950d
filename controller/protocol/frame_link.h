// The controller's side of the frame layer: SendCommand frames a request and writes it whole;
// OnReceive drains the receive ring and hands every accepted frame that may act (see
// RequestLedger) to the dispatcher.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "controller/protocol/acu_frame.h"
#include "controller/protocol/request_ledger.h"
#include "serial/receive_queue.h"

namespace orv {

class FrameLink {
  public:
    // Writes the payload of `code` into `staging` and returns its length (0 for an unknown code).
    using RequestBuilder = std::function<uint8_t(uint8_t code, uint8_t* staging)>;
    // Writes one whole frame to the line, all of it or nothing; true when it went out
    // (SerialComm::WriteFrame).
    using FrameWriter = std::function<bool(const uint8_t* frame, size_t size)>;
    using Dispatcher = std::function<void(const PayloadView& payload)>;

    FrameLink(RequestBuilder builder, FrameWriter writer, Dispatcher dispatcher);

    // Builds, frames and writes the request; a request that went out awaits its answer.
    void SendCommand(uint8_t code);
    // Takes the bytes in the ring at this moment; later arrivals wait for the next call. After a
    // gap in the stream (ring overflow) the half-received frame is dropped and assembly starts
    // again at the next STX.
    void OnReceive(ReceiveQueue& ring);
    // A new connection: no half-received frame, no request awaiting its answer.
    void Reset();
    // The connection ended: as Reset, and what the ring still holds is dropped unhandled (taken
    // from the consumer's side, so the watcher may still be running).
    void EndConnection(ReceiveQueue& ring);

    const RequestLedger& Ledger() const { return m_Ledger; }

  private:
    RequestBuilder m_Builder;
    FrameWriter m_Writer;
    Dispatcher m_Dispatcher;
    std::array<uint8_t, kFrameBufferSize> m_Staging{};
    std::array<uint8_t, kFrameBufferSize> m_Transmit{};
    FrameAssembler m_Assembler;
    RequestLedger m_Ledger;
};

}  // namespace orv
