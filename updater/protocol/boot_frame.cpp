/*
 * Turns a body into a framed, escaped byte string for the bootloader and takes received frames
 * apart again. Encode appends the CRC and hands over to Wrap, which escapes body and CRC alike. On
 * the way back Feed undoes the escapes while storing, so CrcMatches works on plain bytes.
 */
#include "updater/protocol/boot_frame.h"

#include <algorithm>

#include "updater/protocol/crc16.h"

namespace orv {
namespace {

// Writes one or two bytes and returns how many; `out` needs room for two.
size_t PutEscaped(uint8_t byte, uint8_t* out) {
    if (byte == kStx || byte == kEtx || byte == kEsc) {
        out[0] = kEsc;
        out[1] = static_cast<uint8_t>(byte + 0x80);
        return 2;
    }
    out[0] = byte;
    return 1;
}

}  // namespace

size_t BootFrame::Encode(const uint8_t* body, size_t count, uint8_t* out) {
    std::array<uint8_t, kMaxBody + 2> bytes;
    std::copy_n(body, count, bytes.begin());
    const uint16_t crc = Crc16(body, count);
    bytes[count] = static_cast<uint8_t>(crc >> 8);
    bytes[count + 1] = static_cast<uint8_t>(crc & 0xFF);
    return Wrap(bytes.data(), count + 2, out);
}

size_t BootFrame::Wrap(const uint8_t* bytes, size_t count, uint8_t* out) {
    size_t n = 0;
    out[n++] = kStx;
    for (size_t i = 0; i < count; ++i) {
        n += PutEscaped(bytes[i], out + n);
    }
    out[n++] = kEtx;
    return n;
}

bool BootFrameParser::Feed(uint8_t byte) {
    switch (byte) {
        case kStx:
            m_Count = 0;
            m_Overflow = false;
            return false;
        case kEsc:
            m_EscapePending = 0x80;
            return false;
        case kEtx:
            return true;
        default:
            // m_EscapePending is 0x80 right after an ESC and 0 otherwise, so one subtraction
            // serves both cases.
            if (m_Count < kBufferSize) {
                m_Buffer[m_Count++] = static_cast<uint8_t>(byte - m_EscapePending);
            } else {
                m_Overflow = true;
            }
            m_EscapePending = 0;
            return false;
    }
}

bool BootFrameParser::CrcMatches() const {
    // Fewer than two bytes hold no CRC, and m_Count - 2 would wrap around.
    if (m_Count < 2 || m_Overflow) {
        return false;
    }
    const uint16_t received =
        static_cast<uint16_t>(m_Buffer[m_Count - 2] * 256 + m_Buffer[m_Count - 1]);
    return Crc16(m_Buffer.data(), m_Count - 2) == received;
}

// Moves the code to the front of Data(). The CRC covered the dropped byte, so CrcMatches has to be
// asked before this.
void BootFrameParser::DropFirst() {
    if (m_Count > 0) {
        std::copy(m_Buffer.begin() + 1, m_Buffer.begin() + m_Count, m_Buffer.begin());
        --m_Count;
    }
}

void BootFrameParser::Reset() {
    *this = BootFrameParser();
}

}  // namespace orv
