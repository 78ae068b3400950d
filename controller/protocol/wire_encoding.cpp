#include "controller/protocol/wire_encoding.h"

#include <cmath>

namespace orv {

double ScaledWhole(double x, int factor) {
    // A decimal value that is a whole number of steps (0.29, 1.15) has a binary form just below
    // or above it: take that whole number, so the value goes out as its text says. Only a value
    // genuinely finer than the step (12.345) is truncated.
    const double scaled = x * factor;
    const double nearest = std::round(scaled);
    return std::fabs(scaled - nearest) < kScaleTolerance ? nearest : std::trunc(scaled);
}

uint16_t ScaledWireValue(double x, int factor) {
    // Reduce modulo 2^16 in floating point: exact for every double, and free of the undefined
    // conversion of an out-of-range double to an integer.
    double wide = ScaledWhole(x, factor);
    if (!std::isfinite(wide)) {
        return 0;
    }
    wide = std::fmod(wide, 65536.0);
    if (wide < 0) {
        wide += 65536.0;
    }
    return static_cast<uint16_t>(wide);
}

void PayloadWriter::U8(uint32_t x) {
    if (m_Length < m_Out.size()) {
        m_Out[m_Length++] = static_cast<uint8_t>(x);
    }
}

void PayloadWriter::U16(uint32_t x) {
    U8(x >> 8);
    U8(x);
}

void PayloadWriter::Scaled(double x, int factor) {
    U16(ScaledWireValue(x, factor));
}

void PayloadWriter::Signed(double x, int factor) {
    U8(x > 0 ? kPlusSign : kMinusSign);
    Scaled(std::fabs(x), factor);
}

void PayloadWriter::Text(const void* field, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(field);
    for (size_t i = 0; i < n; ++i) {
        U8(bytes[i]);
    }
}

double ReadScaled(const PayloadView& payload, size_t at, int divisor) {
    return static_cast<double>(payload.U16(at)) / divisor;
}

double ReadSigned(const PayloadView& payload, size_t at, int divisor) {
    const double magnitude = ReadScaled(payload, at + 1, divisor);
    return payload.At(at) == kPlusSign || magnitude == 0 ? magnitude : -magnitude;
}

void ReadText(const PayloadView& payload, size_t at, char* field, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        field[i] = static_cast<char>(payload.At(at + i));
    }
}

}  // namespace orv
