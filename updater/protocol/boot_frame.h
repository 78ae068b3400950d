// The bootloader framing: STX, body (antenna unit: unit address first; then the command or
// answer code and data), CRC-16 of the body high byte first, ETX. Body and CRC bytes equal to
// STX, ETX or ESC go as ESC followed by the byte + 0x80.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "updater/protocol/frame_bytes.h"

namespace orv {

struct BootFrame {
    // Unit address, command code and one 64-byte data block.
    static constexpr size_t kMaxBody = 1 + 1 + 64;
    static constexpr size_t kMaxEncoded = 2 + 2 * (kMaxBody + 2);  // 138

    // Writes the frame for `body` (at most kMaxBody bytes) with its CRC to `out`; returns the
    // length.
    static size_t Encode(const uint8_t* body, size_t count, uint8_t* out);
    // Frames `bytes` (body and CRC, at most kMaxBody + 2) as they stand: STX, the bytes escaped,
    // ETX. Returns the length.
    static size_t Wrap(const uint8_t* bytes, size_t count, uint8_t* out);
};

// The receiving side, one byte at a time: STX restarts the frame, ESC marks the next byte to be
// taken minus 0x80, ETX ends it. Bytes beyond the receive buffer are dropped and the frame is
// marked as overflowed, so that it fails its CRC test.
class BootFrameParser {
  public:
    static constexpr size_t kBufferSize = 1024;

    // True when the byte was ETX; the stored bytes stay readable until the next Feed.
    bool Feed(uint8_t byte);

    const uint8_t* Data() const { return m_Buffer.data(); }
    size_t Count() const { return m_Count; }
    bool Overflowed() const { return m_Overflow; }
    // The stored bytes end with the CRC-16 of the bytes before it (and nothing was dropped).
    bool CrcMatches() const;
    // Drops the first stored byte (the unit address).
    void DropFirst();

    void Reset();

  private:
    std::array<uint8_t, kBufferSize> m_Buffer{};
    size_t m_Count = 0;
    uint8_t m_EscapePending = 0;
    bool m_Overflow = false;
};

}  // namespace orv
