/*
 * Checks the CRC and both frame codecs on their own, without a sequence or a clock. The CRC is
 * compared with a second, bitwise calculation, and encoders are compared with literal wire bytes.
 * The parsers get their bytes one by one, including noise, restarts, damaged frames and frames too
 * long for the buffer, and must read a good frame again afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "updater/protocol/boot_frame.h"
#include "updater/protocol/crc16.h"
#include "updater/protocol/dle_frame.h"

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// The augmented form of the CRC: register 0x84CF, message bits shifted in MSB first, then 16
// zero bits.
uint16_t AugmentedCrc(const Bytes& data) {
    uint16_t reg = 0x84CF;
    auto shift = [&](int bit) {
        // The top bit must be read before the shift pushes it out, because it decides whether the
        // polynomial is applied.
        const bool top = reg & 0x8000;
        reg = static_cast<uint16_t>((reg << 1) | bit);
        if (top) {
            reg ^= 0x1021;
        }
    };
    for (uint8_t byte : data) {
        for (int i = 7; i >= 0; --i) {
            shift((byte >> i) & 1);
        }
    }
    // These zero bits push the last message bits through the register. Without any data they alone
    // turn 0x84CF into 0xFFFF, the start value of the table form.
    for (int i = 0; i < 16; ++i) {
        shift(0);
    }
    return reg;
}

Bytes EncodeBoot(const Bytes& body) {
    Bytes out(BootFrame::kMaxEncoded);
    // The buffer has room for the longest frame while Encode writes, and is then cut to the length
    // returned.
    out.resize(BootFrame::Encode(body.data(), body.size(), out.data()));
    return out;
}

TEST(Crc16, CheckValueAndAugmentedForm) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0x29B1);
    // The fixed seed gives the same data in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (size_t length : {0u, 1u, 2u, 5u, 64u, 66u, 300u}) {
        Bytes data(length);
        for (uint8_t& b : data) {
            b = static_cast<uint8_t>(random());
        }
        EXPECT_EQ(Crc16(data.data(), data.size()), AugmentedCrc(data)) << "length " << length;
    }
}

TEST(BootFrame, ExampleFrames) {
    EXPECT_EQ(EncodeBoot({0x21, 0, 0, 0, 0}), (Bytes{0x02, 0x21, 0, 0, 0, 0, 0xB3, 0xE9, 0x03}));
    EXPECT_EQ(EncodeBoot({0x01, 0x21, 0, 0, 0, 0}),
              (Bytes{0x02, 0x01, 0x21, 0, 0, 0, 0, 0xE9, 0x55, 0x03}));
    EXPECT_EQ(EncodeBoot({0x22}), (Bytes{0x02, 0x22, 0xE5, 0xD0, 0x03}));
    EXPECT_EQ(EncodeBoot({0xA1}), (Bytes{0x02, 0xA1, 0x44, 0x3B, 0x03}));
}

TEST(BootFrame, EscapesControlBytesInBodyAndCrc) {
    EXPECT_EQ(EncodeBoot({0x22, 0x1B, 0x02, 0x03, 0x10})[0], 0x02);
    const Bytes frame = EncodeBoot({0x22, 0x1B, 0x02, 0x03, 0x10});
    // The five body bytes take eight places: three are escaped, while 0x10 goes out as it is,
    // since DLE has no meaning in this framing.
    EXPECT_EQ(Bytes(frame.begin() + 1, frame.begin() + 9),
              (Bytes{0x22, 0x1B, 0x9B, 0x1B, 0x82, 0x1B, 0x83, 0x10}));
    // A body whose CRC low byte is 0x03: sent as 1B 83 just before ETX.
    for (int b = 0; b < 0x10000; ++b) {
        const Bytes body = {0x22, static_cast<uint8_t>(b >> 8), static_cast<uint8_t>(b)};
        // The search uses the bitwise CRC, so it does not depend on the table that is under test.
        if ((AugmentedCrc(body) & 0xFF) == 0x03) {
            const Bytes encoded = EncodeBoot(body);
            ASSERT_GE(encoded.size(), 4u);
            EXPECT_EQ(Bytes(encoded.end() - 3, encoded.end()), (Bytes{0x1B, 0x83, 0x03}));
            return;
        }
    }
    FAIL() << "no body with CRC low byte 0x03";
}

TEST(BootFrameParser, UnescapesRestartsAndChecks) {
    BootFrameParser parser;
    // Returns the result of the last byte only, so each sequence has to finish with its ETX. The
    // one parser serves the whole test, and every sequence also proves that the one before left
    // nothing behind.
    auto feed = [&](const Bytes& bytes) {
        bool ended = false;
        for (uint8_t b : bytes) {
            ended = parser.Feed(b);
        }
        return ended;
    };
    // 1B 82 stores 0x02.
    ASSERT_TRUE(feed({0x02, 0x1B, 0x82, 0x41, 0x03}));
    EXPECT_EQ(Bytes(parser.Data(), parser.Data() + parser.Count()), (Bytes{0x02, 0x41}));
    // STX in the middle of a frame restarts the count.
    ASSERT_TRUE(feed({0x02, 0x55, 0x66, 0x02, 0xA1, 0x44, 0x3B, 0x03}));
    // The count includes the two CRC bytes: A1 44 3B. The bytes 55 66 before the second STX are
    // gone.
    EXPECT_EQ(parser.Count(), 3u);
    EXPECT_TRUE(parser.CrcMatches());
    ASSERT_TRUE(feed({0x02, 0xA1, 0x44, 0x3C, 0x03}));
    EXPECT_FALSE(parser.CrcMatches());
    ASSERT_TRUE(feed({0x02, 0x44, 0x03}));
    EXPECT_FALSE(parser.CrcMatches());  // fewer than two bytes besides the CRC is no frame

    // A frame longer than the buffer keeps its first bytes and fails its CRC even when the
    // dropped bytes would have matched.
    Bytes body(BootFrameParser::kBufferSize + 10, 0x44);
    const uint16_t crc = Crc16(body.data(), body.size());
    Bytes longFrame(body.size() + 1);
    longFrame[0] = 0x02;
    std::copy(body.begin(), body.end(), longFrame.begin() + 1);
    longFrame.push_back(static_cast<uint8_t>(crc >> 8));
    longFrame.push_back(static_cast<uint8_t>(crc));
    longFrame.push_back(0x03);
    ASSERT_TRUE(feed(longFrame));
    // The count stops at the buffer size, yet the ETX still ends the frame; the overflow flag
    // tells it from one that just fits.
    EXPECT_EQ(parser.Count(), BootFrameParser::kBufferSize);
    EXPECT_TRUE(parser.Overflowed());
    EXPECT_FALSE(parser.CrcMatches());
    // The next frame is whole again.
    ASSERT_TRUE(feed({0x02, 0xA1, 0x44, 0x3B, 0x03}));
    EXPECT_TRUE(parser.CrcMatches());
}

TEST(DleFrame, EnterBootloaderRequests) {
    Bytes out(DleFrame::kMaxEncoded);
    // The encoder runs before the resize, while the buffer still has its full length. For the same
    // reason it is enlarged again before each further use.
    out.resize(EncodeEnterBootloaderRequest(false, out.data()));
    EXPECT_EQ(out, (Bytes{0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03}));
    out.resize(DleFrame::kMaxEncoded);
    out.resize(EncodeEnterBootloaderRequest(true, out.data()));
    EXPECT_EQ(out, (Bytes{0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x02, 0x96, 0x10, 0x03}));
    // DLE among payload and checksum is doubled: LEN 2 + 0x10 + 0xDE = 0xF0, checksum 0x10.
    const Bytes payload = {0x10, 0xDE};
    out.resize(DleFrame::kMaxEncoded);
    out.resize(DleFrame::Encode(payload.data(), payload.size(), out.data()));
    // The end 10 10 10 03 reads as the doubled checksum 10 followed by DLE ETX.
    EXPECT_EQ(out, (Bytes{0x10, 0x02, 0x02, 0x10, 0x10, 0xDE, 0x10, 0x10, 0x10, 0x03}));
}

struct DleCase {
    const char* name;
    Bytes wire;
    bool ended;
    bool wellFormed;
    Bytes payload;
};

TEST(DleFrameParser, Table) {
    // Where the end is expected but the frame is not well formed, one rule is broken at a time. In
    // the last case the sum is 0, but a count of 1 is below the minimum of 3.
    const std::vector<DleCase> cases = {
        {"enter-bootloader answer",
         {0x10, 0x02, 0x03, 0x09, 0x53, 0x00, 0xA1, 0x10, 0x03},
         true,
         true,
         {0x09, 0x53, 0x00}},
        {"LEN not the byte count",
         {0x10, 0x02, 0x04, 0x09, 0x53, 0x00, 0xA0, 0x10, 0x03},
         true,
         false,
         {}},
        {"bad checksum", {0x10, 0x02, 0x03, 0x09, 0x53, 0x00, 0xA2, 0x10, 0x03}, true, false, {}},
        {"DLE DLE stores one 0x10",
         {0x10, 0x02, 0x03, 0x09, 0x10, 0x10, 0x00, 0xE4, 0x10, 0x03},
         true,
         true,
         {0x09, 0x10, 0x00}},
        {"DLE STX restarts",
         {0x10, 0x02, 0x07, 0x07, 0x10, 0x02, 0x01, 0x09, 0xF6, 0x10, 0x03},
         true,
         true,
         {0x09}},
        {"noise before the frame",
         {0x00, 0x10, 0x55, 0x03, 0x10, 0x02, 0x01, 0x09, 0xF6, 0x10, 0x03},
         true,
         true,
         {0x09}},
        {"DLE then another byte abandons it",
         {0x10, 0x02, 0x01, 0x09, 0xF6, 0x10, 0x04, 0x10, 0x03},
         false,
         false,
         {}},
        {"too short", {0x10, 0x02, 0x00, 0x10, 0x03}, true, false, {}},
    };
    for (const DleCase& c : cases) {
        SCOPED_TRACE(c.name);
        DleFrameParser parser;
        bool ended = false;
        for (uint8_t b : c.wire) {
            ended = parser.Feed(b);
        }
        EXPECT_EQ(ended, c.ended);
        // WellFormed counts only right after an ended frame, so a wire without an end is taken as
        // not well formed.
        EXPECT_EQ(ended && parser.WellFormed(), c.wellFormed);
        if (c.wellFormed) {
            EXPECT_EQ(Bytes(parser.Payload(), parser.Payload() + parser.PayloadLength()),
                      c.payload);
        }
    }
}

TEST(DleFrameParser, FrameOfHundredBytesIsAbandoned) {
    DleFrameParser parser;
    parser.Feed(0x10);
    parser.Feed(0x02);
    // 0x01 is not DLE, so each byte is stored and the hundredth one fills the buffer.
    for (int i = 0; i < DleFrameParser::kBufferSize; ++i) {
        parser.Feed(0x01);
    }
    // The count reached 100: the parser is idle again, so DLE ETX ends nothing.
    EXPECT_FALSE(parser.Feed(0x10));
    EXPECT_FALSE(parser.Feed(0x03));
    // A frame after it is read normally.
    bool ended = false;
    for (uint8_t b : Bytes{0x10, 0x02, 0x01, 0x09, 0xF6, 0x10, 0x03}) {
        ended = parser.Feed(b);
    }
    EXPECT_TRUE(ended && parser.WellFormed());
}

}  // namespace
}  // namespace orv
