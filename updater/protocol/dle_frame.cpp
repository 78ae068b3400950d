/*
 * Turns payloads into DLE-framed messages and back. Encoding is one pass that writes, doubles and
 * sums at once. The parser moves through its states byte by byte; at DLE ETX it sets count and sum
 * aside, and the well-formed check judges those saved values while the payload still lies in the
 * buffer.
 */
#include "updater/protocol/dle_frame.h"

namespace orv {
namespace {

// Puts a payload or checksum byte, doubling DLE.
size_t PutData(uint8_t byte, uint8_t* out) {
    out[0] = byte;
    if (byte != kDle) {
        return 1;
    }
    out[1] = kDle;
    return 2;
}

}  // namespace

size_t DleFrame::Encode(const uint8_t* payload, size_t count, uint8_t* out) {
    size_t n = 0;
    out[n++] = kDle;
    out[n++] = kStx;
    uint8_t sum = static_cast<uint8_t>(count);
    n += PutData(static_cast<uint8_t>(count), out + n);
    for (size_t i = 0; i < count; ++i) {
        sum = static_cast<uint8_t>(sum + payload[i]);
        n += PutData(payload[i], out + n);
    }
    // The negated sum brings the total to 0 mod 256: 04+09+52+09+01 = 69, so the checksum is 97.
    n += PutData(static_cast<uint8_t>(-sum), out + n);
    out[n++] = kDle;
    out[n++] = kEtx;
    return n;
}

bool DleFrameParser::Feed(uint8_t byte) {
    m_EndedCount = -1;
    switch (m_State) {
        case Idle:
            if (byte == kDle) {
                m_State = AfterDle;
            }
            return false;
        case AfterDle:
            if (byte == kStx) {
                Restart();
            } else {
                m_State = Idle;
            }
            return false;
        case Inside:
            if (byte == kDle) {
                m_State = DleInside;
            } else {
                Store(byte);
            }
            return false;
        case DleInside:
            if (byte == kStx) {
                Restart();
            } else if (byte == kDle) {
                // Set before Store, which may put the state back to Idle when the buffer fills.
                m_State = Inside;
                Store(byte);
            } else if (byte == kEtx) {
                m_EndedCount = m_Count;
                m_EndedSum = m_Sum;
                m_Count = 0;
                m_Sum = 0;
                m_State = Idle;
                return true;
            } else {
                m_State = Idle;
            }
            return false;
    }
    return false;
}

bool DleFrameParser::WellFormed() const {
    // The answer 03 09 53 00 A1 has count 5, sum 0 and LEN 3 = 5 - 2. The count test comes first
    // and also turns away -1.
    return m_EndedCount >= 3 && m_EndedSum == 0 && m_Buffer[0] == m_EndedCount - 2;
}

void DleFrameParser::Reset() {
    *this = DleFrameParser();
}

void DleFrameParser::Store(uint8_t byte) {
    m_Buffer[m_Count++] = byte;
    m_Sum = static_cast<uint8_t>(m_Sum + byte);
    // Dropping the frame at 100 bytes keeps m_Count a valid index for the next Store, so at most
    // 99 bytes can end as a frame.
    if (m_Count == kBufferSize) {
        m_Count = 0;
        m_Sum = 0;
        m_State = Idle;
    }
}

void DleFrameParser::Restart() {
    m_Sum = 0;
    m_Count = 0;
    m_State = Inside;
}

size_t EncodeEnterBootloaderRequest(bool antenna, uint8_t* out) {
    const uint8_t payload[] = {kEnterBootloaderHigh, kEnterBootloaderRequestLow,
                               kEnterBootloaderHigh, static_cast<uint8_t>(antenna ? 2 : 1)};
    return DleFrame::Encode(payload, sizeof payload, out);
}

}  // namespace orv
