// AcuFrame: STX, LEN, LEN payload bytes (payload[0] is the code), SUM, ETX.
// SUM = (LEN + sum of the payload) mod 256. No escaping.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orv {

constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
constexpr size_t kFrameBufferSize = 1000;  // size of each frame buffer of the main window

// Writes the frame of `len` payload bytes into `out` (room for len + 4 bytes) and returns the
// number of bytes to send, (len + 4) mod 256 as the 8-bit arithmetic of the wire gives it.
size_t EncodeFrame(const uint8_t* payload, uint8_t len, uint8_t* out);
std::vector<uint8_t> EncodeFrame(std::span<const uint8_t> payload);

// A received payload. Positions at or beyond its length read as 0, so a frame shorter than its
// code's layout never shows bytes of an earlier frame.
struct PayloadView {
    const uint8_t* data = nullptr;
    uint8_t length = 0;

    uint8_t At(size_t i) const { return i < length ? data[i] : 0; }
    uint8_t Code() const { return At(0); }
    uint16_t U16(size_t i) const { return static_cast<uint16_t>(At(i) << 8 | At(i + 1)); }
};

// Assembles received bytes into checked frames. The state persists across calls, so a frame
// may arrive in any number of pieces; Reset drops a half-received frame (new connection, gap
// in the received stream).
class FrameAssembler {
  public:
    // Takes one byte. Returns true when it completed a frame that passed the STX, ETX and SUM
    // checks; that frame stays readable through Payload() until the next Push.
    bool Push(uint8_t byte);
    // Waits for an STX again, forgetting any bytes of a frame not yet complete.
    void Reset() {
        m_ReceivedCount = 0;
        m_ExpectedLength = 0;
    }
    // The last Push ended a frame that failed its ETX or SUM check.
    bool EndedBad() const { return m_EndedBad; }
    PayloadView Payload() const { return {m_Buffer.data() + 2, m_Buffer[1]}; }
    const uint8_t* Frame() const { return m_Buffer.data(); }

  private:
    std::array<uint8_t, kFrameBufferSize> m_Buffer{};
    int m_ReceivedCount = 0;
    int m_ExpectedLength = 0;
    bool m_EndedBad = false;
};

}  // namespace orv
