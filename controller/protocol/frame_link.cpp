#include "controller/protocol/frame_link.h"

#include <utility>

namespace orv {

FrameLink::FrameLink(RequestBuilder builder, FrameWriter writer, Dispatcher dispatcher)
    : m_Builder(std::move(builder)),
      m_Writer(std::move(writer)),
      m_Dispatcher(std::move(dispatcher)) {}

void FrameLink::SendCommand(uint8_t code) {
    const uint8_t len = m_Builder(code, m_Staging.data());
    const size_t count = EncodeFrame(m_Staging.data(), len, m_Transmit.data());
    // A frame without payload carries no code: nothing is asked.
    if (m_Writer(m_Transmit.data(), count) && len > 0) {
        m_Ledger.Sent(PayloadView{m_Staging.data(), len});
    }
}

void FrameLink::OnReceive(ReceiveQueue& ring) {
    int32_t n = ring.Count();
    // After the count: bytes counted that follow a gap have their gap seen here.
    if (ring.TakeGap()) {
        m_Assembler.Reset();
    }
    uint8_t byte = 0;
    while (n-- > 0 && ring.Pop(byte)) {
        if (m_Assembler.Push(byte)) {
            const PayloadView payload = m_Assembler.Payload();
            if (m_Ledger.Admit(payload)) {
                m_Dispatcher(payload);
            }
        }
    }
}

void FrameLink::Reset() {
    m_Assembler.Reset();
    m_Ledger.Clear();
}

void FrameLink::EndConnection(ReceiveQueue& ring) {
    uint8_t byte = 0;
    while (ring.Pop(byte)) {
    }
    ring.TakeGap();
    Reset();
}

}  // namespace orv
