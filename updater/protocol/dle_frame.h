// The application framing understood by the units' running firmware:
// DLE STX, LEN, payload, checksum (LEN + payload + checksum = 0 mod 256), DLE ETX, with every 0x10
// among payload and checksum sent twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "updater/protocol/frame_bytes.h"

namespace orv {

struct DleFrame {
    static constexpr size_t kMaxPayload = 255;
    // Longest encoding: DLE STX, LEN (0x10 doubled), payload and checksum all doubled, DLE ETX.
    static constexpr size_t kMaxEncoded = 2 + 2 + 2 * (kMaxPayload + 1) + 2;

    // Writes the frame for `payload` (at most kMaxPayload bytes) to `out`; returns its length.
    static size_t Encode(const uint8_t* payload, size_t count, uint8_t* out);
};

// The receiving side, one byte at a time. Stores LEN, payload and checksum of the current frame
// (at most kBufferSize bytes: a longer frame is abandoned).
class DleFrameParser {
  public:
    static constexpr int32_t kBufferSize = 100;

    // True when the byte ended a frame (DLE ETX); its bytes stay readable until the next Feed.
    bool Feed(uint8_t byte);

    // The ended frame is well formed: sum 0, LEN, at least one payload byte and the checksum,
    // LEN = count - 2.
    bool WellFormed() const;
    // Between a frame's DLE STX and its DLE ETX.
    bool InFrame() const { return m_State == Inside || m_State == DleInside; }
    // Payload of a well-formed frame (between LEN and the checksum).
    const uint8_t* Payload() const { return m_Buffer.data() + 1; }
    size_t PayloadLength() const { return static_cast<size_t>(m_EndedCount - 2); }

    void Reset();

  private:
    enum State : uint8_t { Idle = 0, AfterDle = 1, DleInside = 2, Inside = 3 };
    void Store(uint8_t byte);
    void Restart();

    State m_State = Idle;
    std::array<uint8_t, kBufferSize> m_Buffer{};
    int32_t m_Count = 0;
    int32_t m_EndedCount = -1;  // byte count of the frame just ended, -1 when none
    uint8_t m_Sum = 0;
    uint8_t m_EndedSum = 0;
};

// The enter-bootloader request (payload 09 52 09 U) and its answer (payload beginning 09 53).
constexpr uint8_t kEnterBootloaderHigh = 0x09;
constexpr uint8_t kEnterBootloaderRequestLow = 0x52;
constexpr uint8_t kEnterBootloaderAnswerLow = 0x53;

// Encodes the request for the antenna unit (U = 2) or the ACU (U = 1); returns the length.
size_t EncodeEnterBootloaderRequest(bool antenna, uint8_t* out);

}  // namespace orv
