/*
 * Pins down the byte form of payload fields in both directions, using literal bytes for the
 * expected layout. The writer tests cover byte order, sign bytes, scaling and a full buffer; the
 * reader tests cover the same layout and reads past the end. A last test joins the two by reading
 * back what the writer produced.
 */
#include "controller/protocol/wire_encoding.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// The length is cut to 8 bits, so a test payload must stay within 255 bytes.
PayloadView View(const Bytes& bytes) {
    return {bytes.data(), static_cast<uint8_t>(bytes.size())};
}

// Worked bytes: 0x1FF keeps FF, 0x12345 keeps 23 45, 19.2 in tenths is 192 or 00 C0, and -12.5 in
// hundredths is the sign 2D followed by 1250 or 04 E2.
TEST(PayloadWriter, FieldsGoHighByteFirst) {
    std::array<uint8_t, 32> buffer{};
    PayloadWriter out(buffer);
    out.U8(0x1FF);
    out.U16(0x12345);
    out.Scaled(19.2, kTenths);
    out.Signed(-12.5, kHundredths);
    out.Text("AB C", 4);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + out.Length()),
              (Bytes{0xFF, 0x23, 0x45, 0x00, 0xC0, 0x2D, 0x04, 0xE2, 'A', 'B', ' ', 'C'}));
}

TEST(PayloadWriter, DropsBytesBeyondTheBuffer) {
    std::array<uint8_t, 4> storage{};
    // The writer gets three of the four bytes, so the last one shows whether it runs over. The
    // second U16 is split: its high byte 3 takes the last place and its low byte 4 is dropped.
    PayloadWriter out{std::span<uint8_t>(storage).first(3)};
    out.U16(0x0102);
    out.U16(0x0304);
    EXPECT_EQ(out.Length(), 3u);
    EXPECT_EQ(storage, (std::array<uint8_t, 4>{1, 2, 3, 0}));
}

// A value written in whole hundredths goes out as written, although its binary form lies just
// below (0.29 × 100 = 28.999…); a finer value is truncated.
TEST(ScaledWireValue, TruncatesThenCutsTo16Bits) {
    struct Case {
        double x;
        int factor;
        uint16_t wire;
    };
    // Wrapping cases: 700 gives 70000 - 65536 = 4464, -0.29 gives 65536 - 29 = 65507, and 655.36
    // gives exactly 65536, hence 0. The product for 1e300 is still finite, but a double that large
    // is a multiple of 65536, so it also leaves 0.
    const std::vector<Case> kCases = {
        {0.29, kHundredths, 29},    {1.15, kHundredths, 115},     {12.345, kHundredths, 1234},
        {0.0, kHundredths, 0},      {655.36, kHundredths, 0},     {0.57, kHundredths, 57},
        {113.0, kTenths, 1130},     {-0.29, kHundredths, 65507},  {0.2899, kHundredths, 28},
        {19.2, kTenths, 192},       {655.35, kHundredths, 65535}, {700, kHundredths, 4464},
        {-1.0, kHundredths, 65436}, {-0.009, kHundredths, 0},     {1e300, kHundredths, 0},
        {-1e300, kHundredths, 0},   {INFINITY, kHundredths, 0},   {NAN, kHundredths, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ScaledWireValue(c.x, c.factor), c.wire) << c.x;
    }
}

TEST(PayloadWriter, SignedValueOfWholeHundredths) {
    std::array<uint8_t, 6> storage{};
    PayloadWriter out(storage);
    out.Signed(-0.25, kHundredths);
    out.Signed(1.15, kHundredths);
    EXPECT_EQ(storage, (std::array<uint8_t, 6>{'-', 0, 25, '+', 0, 115}));
}

TEST(PayloadReaders, ScaledAndSignedValues) {
    // The bytes 23 28 are 9000, which reads as 90.0 in hundredths; 00 C0 is 192, which reads as
    // 19.2 in tenths.
    const Bytes payload = {14,  0x23, 0x28, 0x2B, 0x23, 0x28, 0x2D, 0x00, 0x64,
                           '*', 0x00, 0x64, 0x2D, 0x00, 0x00, 0x00, 0xC0};
    const PayloadView view = View(payload);
    EXPECT_DOUBLE_EQ(ReadScaled(view, 1, kHundredths), 90.0);
    EXPECT_DOUBLE_EQ(ReadSigned(view, 3, kHundredths), 90.0);
    EXPECT_DOUBLE_EQ(ReadSigned(view, 6, kHundredths), -1.0);
    EXPECT_DOUBLE_EQ(ReadSigned(view, 9, kHundredths), -1.0);  // only '+' is positive
    const double zero = ReadSigned(view, 12, kHundredths);
    EXPECT_EQ(zero, 0.0);
    EXPECT_FALSE(std::signbit(zero));  // shown as 0.00, not -0.00
    EXPECT_DOUBLE_EQ(ReadScaled(view, 15, kTenths), 19.2);
}

TEST(PayloadReaders, ReadZeroBeyondThePayload) {
    const Bytes payload = {14, 0x2B, 0x01};
    const PayloadView view = View(payload);
    EXPECT_DOUBLE_EQ(ReadSigned(view, 1, kHundredths), 2.56);  // 01 then 00 beyond the end
    EXPECT_DOUBLE_EQ(ReadScaled(view, 3, kHundredths), 0.0);
    char text[4] = {'x', 'x', 'x', 'x'};
    ReadText(view, 1, text, 4);
    // The explicit length 4 keeps the two zero bytes in the expected string; without it the string
    // would end at the first one.
    EXPECT_EQ(std::string(text, 4), std::string("+\x01\0\0", 4));
}

TEST(PayloadReaders, ReadBackWhatTheWriterWrote) {
    // The values include both signs, the smallest step and zero, which is written with a minus
    // sign yet must read back as 0.
    for (double x : {-327.67, -12.5, -0.01, 0.0, 0.01, 90.0, 327.67}) {
        std::array<uint8_t, 3> buffer{};
        PayloadWriter out(buffer);
        out.Signed(x, kHundredths);
        Bytes bytes(buffer.begin(), buffer.end());
        EXPECT_NEAR(ReadSigned(View(bytes), 0, kHundredths), x, 0.01) << x;
    }
}

}  // namespace
}  // namespace orv
