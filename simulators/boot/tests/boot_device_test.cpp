/*
 * Feeds raw bytes to a BootDevice and checks the frames it sends, with no terminal involved.
 * Recorder keeps those frames and the flash handed over at finish; Encode frames a command body,
 * and Ask sends one and unpacks the reply. Each test first brings the device into its bootloader
 * with the request and the burst, then sends commands. A positive answer is the command with its
 * top bit set, 0x21 giving 0xA1, and a refusal repeats the command unchanged.
 */
#include "simulators/boot/boot_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::bootsim {
namespace {

using Bytes = std::vector<uint8_t>;

class Recorder : public BootEvents {
  public:
    void Send(const Bytes& bytes) override { sent.push_back(bytes); }
    void Log(const std::string&) override {}
    void Finished(const Bytes& flash) override { finished.push_back(flash); }

    std::vector<Bytes> sent;
    std::vector<Bytes> finished;
};

Bytes Encode(const Bytes& body) {
    Bytes out(BootFrame::kMaxEncoded);
    out.resize(BootFrame::Encode(body.data(), body.size(), out.data()));
    return out;
}

// The answer body of a sent frame after its CRC was checked.
Bytes Answer(const Bytes& frame) {
    BootFrameParser parser;
    for (uint8_t b : frame) {
        parser.Feed(b);
    }
    EXPECT_TRUE(parser.CrcMatches());
    // Count includes the two CRC bytes at the end, which are left out here.
    return Bytes(parser.Data(), parser.Data() + parser.Count() - 2);
}

class BootDeviceTest : public testing::Test {
  protected:
    void Feed(const Bytes& bytes) { m_Device.OnBytes(bytes.data(), bytes.size()); }
    // The enter-bootloader request and the connect burst.
    void EnterBootloader() {
        Feed({0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03});
        Feed({0x55, 0x55, 0x55, 0x55, 0x55, 0xD5});
    }
    // Empty when the device stays silent; otherwise only the last frame sent is unpacked.
    Bytes Ask(const Bytes& body) {
        const size_t before = m_Rec.sent.size();
        Feed(Encode(body));
        return m_Rec.sent.size() > before ? Answer(m_Rec.sent.back()) : Bytes{};
    }

    BootSettings m_Settings;
    Recorder m_Rec;
    // Declared last, because the device keeps a reference to the recorder.
    BootDevice m_Device{m_Settings, m_Rec};
};

TEST_F(BootDeviceTest, UpdatesInARow) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        m_Rec.sent.clear();
        m_Rec.finished.clear();
        EnterBootloader();
        ASSERT_EQ(m_Rec.sent.size(), 2u);
        EXPECT_EQ(m_Rec.sent[0], (Bytes{0x10, 0x02, 0x03, 0x09, 0x53, 0x00, 0xA1, 0x10, 0x03}));
        EXPECT_EQ(m_Rec.sent[1], (Bytes{0x02, 'T', 'V', 'R', 'O', 'B', 'O', 'O', 'T', 0x03}));
        EXPECT_EQ(Ask({0x21, 0, 0, 0, 0}), Bytes{0xA1});
        // 0x02 and 0x03 also delimit a frame, so this block reaches the flash intact only if the
        // framing tells data from delimiters.
        EXPECT_EQ(Ask({0x22, 0x02, 0x03, 0x1B}), Bytes{0xA2});
        // The run number makes the dumps differ, so flash left over from the first run would show.
        EXPECT_EQ(Ask({0x22, 0x10, static_cast<uint8_t>(run)}), Bytes{0xA2});
        EXPECT_EQ(Ask({0x22}), Bytes{0xA2});
        ASSERT_EQ(m_Rec.finished.size(), 1u);
        EXPECT_EQ(m_Rec.finished[0], (Bytes{0x02, 0x03, 0x1B, 0x10, static_cast<uint8_t>(run)}));
        EXPECT_EQ(Ask({0x18}), Bytes{0x98});
        EXPECT_FALSE(m_Device.InBootloader());
    }
}

TEST_F(BootDeviceTest, HostileFramesAreRefusedOrIgnored) {
    EnterBootloader();
    // A write address far beyond the flash, even one that wraps 32 bits with the block.
    EXPECT_EQ(Ask({0x21, 0xFF, 0xFF, 0xFF, 0xF0}), Bytes{0xA1});
    // The address alone is accepted; the block is refused. 0xFFFFFFF0 plus its 64 data bytes wraps
    // to 0x30, which would pass a plain 32-bit end check.
    EXPECT_EQ(Ask(Bytes(65, 0x22)), Bytes{0x22});
    // 1048560, 16 bytes before the end of the flash: 64 bytes would run 48 past it.
    EXPECT_EQ(Ask({0x21, 0x00, 0x0F, 0xFF, 0xF0}), Bytes{0xA1});
    EXPECT_EQ(Ask(Bytes(65, 0x22)), Bytes{0x22});
    // Bad CRC and a malformed address command get no answer.
    const size_t before = m_Rec.sent.size();
    Feed({0x02, 0x22, 0x00, 0x00, 0x03});
    EXPECT_EQ(Ask({0x21, 0x00}), Bytes{});
    EXPECT_EQ(m_Rec.sent.size(), before);
}

TEST(BootDeviceFaults, AtBlockK) {
    // The fault's field of BootSettings, set to block 2 per case (the settings are built in the
    // loop: a table of whole BootSettings trips GCC 12's false -Wmaybe-uninitialized at -O3).
    struct {
        int BootSettings::*fault;
        Bytes answerAtTwo;  // empty: none
        bool crcOk;
    } cases[] = {
        {&BootSettings::nakAtBlock, {0x22}, true},
        {&BootSettings::badCrcAtBlock, {0xA2}, false},
        {&BootSettings::silentAtBlock, {}, true},
    };
    for (const auto& c : cases) {
        BootSettings settings;
        // Sets the one field the case names; the other faults stay 0, which is off.
        settings.*c.fault = 2;
        Recorder rec;
        BootDevice device(settings, rec);
        auto feed = [&](const Bytes& bytes) { device.OnBytes(bytes.data(), bytes.size()); };
        feed({0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03});
        feed({0x55, 0x55, 0x55, 0x55, 0x55, 0xD5});
        feed(Encode({0x21, 0, 0, 0, 0}));
        feed(Encode({0x22, 1}));
        const size_t before = rec.sent.size();
        feed(Encode({0x22, 2}));
        if (c.answerAtTwo.empty()) {
            EXPECT_EQ(rec.sent.size(), before);
            continue;
        }
        ASSERT_EQ(rec.sent.size(), before + 1);
        // Parsed by hand, since Answer expects a matching CRC and one case breaks it.
        BootFrameParser parser;
        for (uint8_t b : rec.sent.back()) {
            parser.Feed(b);
        }
        EXPECT_EQ(parser.Data()[0], c.answerAtTwo[0]);
        EXPECT_EQ(parser.CrcMatches(), c.crcOk);
    }
}

}  // namespace
}  // namespace orv::bootsim
