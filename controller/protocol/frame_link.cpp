#include "controller/protocol/frame_link.h"

#include <utility>

namespace orv {

FrameLink::FrameLink(RequestBuilder builder, ByteWriter writer, Dispatcher dispatcher)
    : m_Builder(std::move(builder)),
      m_Writer(std::move(writer)),
      m_Dispatcher(std::move(dispatcher)) {}

void FrameLink::SendCommand(uint8_t code) {
    const uint8_t len = m_Builder(code, m_Staging.data());
    const size_t count = EncodeFrame(m_Staging.data(), len, m_Transmit.data());
    for (size_t i = 0; i < count; ++i) {
        m_Writer(&m_Transmit[i]);
    }
}

void FrameLink::OnReceive(ReceiveQueue& ring) {
    int32_t n = ring.Count();
    uint8_t byte = 0;
    while (n-- > 0 && ring.Pop(byte)) {
        if (m_Assembler.Push(byte)) {
            m_Dispatcher(m_Assembler.Payload());
        }
    }
}

}  // namespace orv
