// Field encodings of the ACU payloads: U8, U16 (high byte first), signed values (a '+' or '-'
// byte and a 16-bit magnitude ×100) and fixed-length texts.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "controller/protocol/acu_frame.h"
#include "simulators/acu/acu_records.h"

namespace orv::acusim {

using Payload = std::vector<uint8_t>;

class PayloadWriter {
  public:
    static constexpr size_t kLongestPayload = 255;

    // Room for the longest payload (its length is one byte) from the start: no payload grows
    // the buffer, and GCC 12 at -O3 no longer sees a growth from a small buffer that it
    // wrongly reports as an overflow (-Wstringop-overflow).
    explicit PayloadWriter(uint8_t code) {
        m_Bytes.reserve(kLongestPayload);
        m_Bytes.push_back(code);
    }

    PayloadWriter& U8(uint32_t value) {
        m_Bytes.push_back(static_cast<uint8_t>(value));
        return *this;
    }
    PayloadWriter& U16(uint32_t value) { return U8(value >> 8).U8(value); }
    // Sign byte '+' for a positive value, '-' otherwise (zero included), then |value|.
    PayloadWriter& Signed(int32_t value100) {
        return U8(value100 > 0 ? '+' : '-').U16(static_cast<uint32_t>(std::abs(value100)));
    }
    // Degrees, truncated to hundredths toward zero.
    PayloadWriter& SignedDegrees(double degrees) {
        return Signed(static_cast<int32_t>(std::trunc(degrees * 100.0)));
    }
    template <size_t N>
    PayloadWriter& Bytes(const Text<N>& text) {
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        return *this;
    }

    Payload Take() { return std::move(m_Bytes); }

  private:
    Payload m_Bytes;
};

// Reads fields one after the other; positions beyond the payload read as 0.
class PayloadReader {
  public:
    PayloadReader(PayloadView payload, size_t start) : m_Payload(payload), m_Position(start) {}

    uint8_t U8() { return m_Payload.At(m_Position++); }
    uint16_t U16() {
        const uint16_t value = m_Payload.U16(m_Position);
        m_Position += 2;
        return value;
    }
    // Any sign byte other than '+' means negative.
    int32_t Signed() {
        const bool positive = U8() == '+';
        const int32_t magnitude = U16();
        return positive ? magnitude : -magnitude;
    }
    template <size_t N>
    Text<N> Bytes() {
        Text<N> text{};
        for (uint8_t& byte : text) {
            byte = U8();
        }
        return text;
    }

    size_t Position() const { return m_Position; }

  private:
    PayloadView m_Payload;
    size_t m_Position;
};

}  // namespace orv::acusim
