// The number and text encodings inside ACU payloads, for both directions.
//
// Numbers of more than one byte go high byte first. Fractions travel as integers scaled by 100
// (or by 10 for satellite longitudes), truncated toward zero. A signed value is a sign byte
// ('+' or '-') followed by its scaled magnitude.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "controller/protocol/acu_frame.h"

namespace orv {

constexpr int kHundredths = 100;
constexpr int kTenths = 10;
constexpr uint8_t kPlusSign = 0x2B;   // '+'
constexpr uint8_t kMinusSign = 0x2D;  // '-'

// How close x * factor must come to a whole number to count as that number.
constexpr double kScaleTolerance = 1e-6;

// The whole number that x * factor travels as, before it is cut to 16 bits: truncated toward
// zero, a product within kScaleTolerance of a whole number counting as that number. Infinite or
// NaN when the product is. A field carries x exactly when this lies in 0..65535, so a range check
// asks this function, as the encoder does.
double ScaledWhole(double x, int factor);

// The 16-bit wire form of x * factor: ScaledWhole, then its low 16 bits (a negative result is
// cut as two's complement). Infinite and NaN results give 0.
uint16_t ScaledWireValue(double x, int factor);

// Appends payload fields to a byte buffer. Bytes beyond the buffer's end are dropped.
class PayloadWriter {
  public:
    explicit PayloadWriter(std::span<uint8_t> out) : m_Out(out) {}

    // The low 8 bits of x.
    void U8(uint32_t x);
    // The low 16 bits of x, high byte first.
    void U16(uint32_t x);
    // ScaledWireValue(x, factor) as U16.
    void Scaled(double x, int factor);
    // '+' when x > 0, else '-' (zero goes as '-' 00 00), then Scaled(|x|, factor).
    void Signed(double x, int factor);
    // The n bytes of a character field as stored.
    void Text(const void* field, size_t n);

    size_t Length() const { return m_Length; }

  private:
    std::span<uint8_t> m_Out;
    size_t m_Length = 0;
};

// Readers of received payloads. Like PayloadView, they read 0 beyond the payload's length;
// a plain 16-bit number is PayloadView::U16.

// The 16-bit number at `at` divided by `divisor` (kHundredths or kTenths).
double ReadScaled(const PayloadView& payload, size_t at, int divisor);
// The sign byte at `at`, then the 16-bit magnitude divided by `divisor`. Only '+' means
// positive; any other sign byte makes the value negative. A zero magnitude reads as 0.
double ReadSigned(const PayloadView& payload, size_t at, int divisor);
// Copies n bytes from `at` into a character field.
void ReadText(const PayloadView& payload, size_t at, char* field, size_t n);

}  // namespace orv
