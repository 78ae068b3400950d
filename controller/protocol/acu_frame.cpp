/*
 * Builds outgoing frames and checks incoming ones. The sender writes the header, the payload with
 * its running sum and the trailer; the assembler stores bytes until the announced length is
 * reached and then tests the whole frame.
 */
#include "controller/protocol/acu_frame.h"

namespace orv {

size_t EncodeFrame(const uint8_t* payload, uint8_t len, uint8_t* out) {
    uint8_t sum = len;
    out[0] = kStx;
    out[1] = len;
    for (int i = 0; i < len; ++i) {
        out[2 + i] = payload[i];
        sum = static_cast<uint8_t>(sum + payload[i]);
    }
    out[2 + len] = sum;
    out[3 + len] = kEtx;
    return static_cast<uint8_t>(len + 4);
}

std::vector<uint8_t> EncodeFrame(std::span<const uint8_t> payload) {
    const auto len = static_cast<uint8_t>(payload.size());
    std::vector<uint8_t> out(len + 4u);
    EncodeFrame(payload.data(), len, out.data());
    return out;
}

bool FrameAssembler::Push(uint8_t byte) {
    m_EndedBad = false;
    m_Buffer[m_ReceivedCount++] = byte;
    if (m_ReceivedCount == 1 && byte != kStx) {
        m_ReceivedCount = 0;  // the only point of resynchronisation
        return false;
    }
    if (m_ReceivedCount == 2) {
        m_ExpectedLength = byte;
    }
    // A length left from the previous frame cannot match here: the count is 1 until the new length
    // arrives, and the target is at least 4.
    if (m_ReceivedCount != m_ExpectedLength + 4) {
        return false;
    }
    // Clearing the count before the checks lets the next byte start a new frame even after a bad
    // one.
    m_ReceivedCount = 0;
    const int len = m_ExpectedLength;
    uint8_t sum = m_Buffer[1];
    for (int i = 2; i <= len + 1; ++i) {
        sum = static_cast<uint8_t>(sum + m_Buffer[i]);
    }
    const bool good = m_Buffer[0] == kStx && m_Buffer[len + 3] == kEtx && m_Buffer[len + 2] == sum;
    m_EndedBad = !good;
    return good;
}

}  // namespace orv
