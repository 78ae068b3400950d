// "Program Update": the sequence runs through the window's port, timers, status log and progress
// bar, with the test playing the unit on the fake line; and the rule that only a complete image
// goes.
#include <gtest/gtest.h>

#include "updater/protocol/boot_frame.h"
#include "updater/windows/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace software_update;

class ProgramUpdateTest : public TembrikFakeLineTest {
  protected:
    void LoadAcuImage(int size) {
        SelectFile(WriteFile("acu.hex", VersionRecord(1, 300) + DataRecords(size) + EndRecord()));
        ASSERT_EQ(window->Image().size, size);
    }

    void ClickProgramUpdate() {
        ASSERT_TRUE(window_test::Click(window->Page(), kProgramUpdateButton));
    }

    // One bootloader frame from the line (up to its ETX), as sent.
    Bytes ReadBootFrame() {
        Bytes frame;
        while (frame.empty() || frame.back() != 0x03) {
            const Bytes next = ReadFromLine(1);
            if (next.empty()) {
                std::string seen;
                for (uint8_t b : frame) {
                    seen += std::to_string(b) + " ";
                }
                ADD_FAILURE() << "no complete frame on the line: " << seen;
                return frame;
            }
            frame.insert(frame.end(), next.begin(), next.end());
        }
        return frame;
    }

    // The body of a frame without STX, CRC and ETX, escapes undone.
    static Bytes BodyOf(const Bytes& frame) {
        Bytes body;
        for (size_t i = 1; i + 1 < frame.size(); ++i) {
            body.push_back(frame[i] == 0x1B ? static_cast<uint8_t>(frame[++i] - 0x80) : frame[i]);
        }
        body.resize(body.size() >= 2 ? body.size() - 2 : 0);
        return body;
    }

    // The bootloader's answer with `code`, framed with its CRC.
    static Bytes Answer(uint8_t code) {
        uint8_t out[BootFrame::kMaxEncoded];
        return Bytes(out, out + BootFrame::Encode(&code, 1, out));
    }

    std::string LogAfterLoad() { return Log().substr(m_LoadLogLength); }
    void MarkLoadLog() { m_LoadLogLength = Log().size(); }

  private:
    size_t m_LoadLogLength = 0;
};

TEST_F(ProgramUpdateTest, AnAcuImageIsProgrammedThroughTheWindow) {
    PlugUnit();
    AutoConnect();
    LoadAcuImage(130);
    MarkLoadLog();
    ClickProgramUpdate();
    EXPECT_EQ(ReadFromLine(10),
              (Bytes{0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03}));

    // The running firmware agrees; the bootloader is contacted 500 ms later.
    SendFromUnit({0x10, 0x02, 0x03, 0x09, 0x53, 0x00, 0xA1, 0x10, 0x03},
                 [this] { return window->IsTimerRunning(2387); });
    clock.Advance(500);
    const Bytes burst = ReadFromLine(6);
    ASSERT_EQ(burst.size(), 6u);
    EXPECT_EQ(Bytes(burst.begin(), burst.begin() + 5), Bytes(5, 0x55));

    const std::string identFrame = "\x02" + ident + "\x03";
    SendFromUnit(Bytes(identFrame.begin(), identFrame.end()),
                 [this] { return window->Sequence().Step() == BootStep::Address; });
    EXPECT_EQ(ReadBootFrame(), (Bytes{0x02, 0x21, 0x00, 0x00, 0x00, 0x00, 0xB3, 0xE9, 0x03}));

    SendFromUnit({0x02, 0xA1, 0x44, 0x3B, 0x03},
                 [this] { return window->Sequence().Step() == BootStep::Program; });
    Bytes programmed;
    for (int block = 0; block < 3; ++block) {
        const Bytes body = BodyOf(ReadBootFrame());
        ASSERT_FALSE(body.empty());
        EXPECT_EQ(body[0], 0x22);
        programmed.insert(programmed.end(), body.begin() + 1, body.end());
        const int sent = static_cast<int>(programmed.size());
        EXPECT_EQ(window->Page().GetProgressPos(kProgress), sent);
        // The answer brings the next block (the bar moves on) or, after the last, the finish.
        SendFromUnit(Answer(0xA2), [this, block, sent] {
            return block < 2 ? window->Page().GetProgressPos(kProgress) > sent
                             : window->Sequence().Step() == BootStep::Finish;
        });
    }
    ASSERT_EQ(programmed.size(), 130u);
    for (int i = 0; i < 130; ++i) {
        EXPECT_EQ(programmed[i], i) << i;
    }
    EXPECT_EQ(ReadBootFrame(), (Bytes{0x02, 0x22, 0xE5, 0xD0, 0x03}));
    SendFromUnit(Answer(0xA2), [this] { return window->Sequence().Step() == BootStep::Start; });
    EXPECT_EQ(BodyOf(ReadBootFrame()), Bytes{0x18});
    clock.Advance(3000);
    EXPECT_EQ(LogAfterLoad(),
              "\r\n>> ACU Connecting... done. \r\n>> ACU Update Start... \r\n>> Sending memory "
              "address... done. \r\n>> Programming flash memory.....done. \r\n>> Starting "
              "application..... done. ");
    EXPECT_FALSE(window->Sequence().Running());
}

TEST_F(ProgramUpdateTest, WithoutAPortTheSequenceEndsByItsTimeOut) {
    LoadAcuImage(16);
    MarkLoadLog();
    ClickProgramUpdate();
    clock.Advance(500);
    EXPECT_EQ(LogAfterLoad(), "\r\n>> ACU Connecting... ");
    clock.Advance(2999);
    EXPECT_EQ(LogAfterLoad(), "\r\n>> ACU Connecting... ");
    clock.Advance(1);
    EXPECT_EQ(LogAfterLoad(), "\r\n>> ACU Connecting... failed.  timeout. ");
}

TEST_F(ProgramUpdateTest, AnImageWhoseLastLoadWasIncompleteIsNotSent) {
    PlugUnit();
    AutoConnect();
    LoadAcuImage(64);
    // A truncated file: its data loads, but it has no end-of-file record.
    SelectFile(WriteFile("truncated.hex", DataRecords(32)));
    ASSERT_TRUE(window->Page().IsControlEnabled(kProgramUpdateButton))
        << "the button stays enabled once an end-of-file record was read";
    MarkLoadLog();
    ClickProgramUpdate();
    EXPECT_NE(LogAfterLoad(), "") << "a line tells why nothing happens";
    clock.Advance(4000);
    EXPECT_TRUE(LineIsQuiet()) << "nothing is sent";
    EXPECT_FALSE(window->Sequence().Running());
}

}  // namespace
}  // namespace orv::test
