// "Program Update": the sequence runs through the window's port, timers, status log and progress
// bar, with the test playing the unit on the fake line; and the rule that only a complete image
// goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "updater/protocol/boot_frame.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace software_update;

class ProgramUpdateTest : public TembrikWindowTest {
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

    // "Program Update" with the test playing a unit that agrees to everything, up to the first
    // block; returns its data.
    Bytes RunToFirstBlock() {
        ClickProgramUpdate();
        EXPECT_EQ(ReadFromLine(10).size(), 10u);  // the enter-bootloader request
        clock.Advance(500);                       // unanswered: the bootloader is contacted
        EXPECT_EQ(ReadFromLine(6).size(), 6u);
        const std::string identFrame = "\x02" + ident + "\x03";
        SendFromUnit(Bytes(identFrame.begin(), identFrame.end()),
                     [this] { return window->Sequence().Step() == BootStep::Address; });
        ReadBootFrame();
        SendFromUnit(Answer(0xA1),
                     [this] { return window->Sequence().Step() == BootStep::Program; });
        const Bytes body = BodyOf(ReadBootFrame());
        return body.empty() ? body : Bytes(body.begin() + 1, body.end());
    }

    // Answers every block as programmed, then the finish, up to the end of the run; returns the
    // data of the blocks that came.
    Bytes AnswerToTheEnd() {
        Bytes data;
        for (;;) {
            SendFromUnit(Answer(0xA2), [this] { return LineHasBytes(); });
            const Bytes body = BodyOf(ReadBootFrame());
            if (body == Bytes{0x22}) {
                break;  // the finish
            }
            if (body.size() < 2 || body[0] != 0x22) {
                ADD_FAILURE() << "not a program block of the unit's own framing";
                return data;
            }
            data.insert(data.end(), body.begin() + 1, body.end());
        }
        SendFromUnit(Answer(0xA2), [this] { return LineHasBytes(); });
        EXPECT_EQ(BodyOf(ReadBootFrame()), Bytes{0x18});
        clock.Advance(3000);
        EXPECT_FALSE(window->Sequence().Running());
        return data;
    }

    // Loads a HEX file of `image` for `imageUnit` through "Select Flash Hexfile".
    void SelectImage(const std::string& name, const Bytes& image, uint8_t imageUnit) {
        SelectFile(WriteFile(name, testing_hex::ImageText(image, imageUnit, 0x0102)));
        ASSERT_EQ(window->Image().size, static_cast<int32_t>(image.size()));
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

// A load during an update, whether it fails, is smaller or larger or is for the other unit, changes
// the image of the next run only: the unit receives exactly the image the run started with. With
// ORV_SCREENSHOT_DIR set, the window after the last run is written there as
// tembrik-load-during-run.png, to be looked at.
TEST_F(ProgramUpdateTest, ALoadDuringARunChangesOnlyTheNextRun) {
    PlugUnit();
    AutoConnect();
    const Bytes first = testing_hex::RandomImage(300, 1);
    const Bytes antenna = testing_hex::RandomImage(300, 4);
    const std::string antennaPath =
        WriteFile("antenna.hex", testing_hex::ImageText(antenna, 2, 0x0203));
    SelectFile(antennaPath);  // in the file list, to be picked during a run
    const Bytes kAcuRequest = {0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03};
    const Bytes kAntennaRequest = {0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x02, 0x96, 0x10, 0x03};
    const struct {
        const char* name;
        std::function<void()> load;
        int32_t sizeAfter;
        Bytes nextRequest;  // the next run's first frame; empty: the next run is refused
    } cases[] = {
        {"failing load",
         [&] {
             SelectFile(WriteFile("type04.hex", HexRecord(0x04, 0, {0, 1}) + EndRecord()));
         },
         0,
         {}},
        {"smaller file", [&] { SelectImage("small.hex", testing_hex::RandomImage(10, 2), 1); }, 10,
         kAcuRequest},
        {"larger file", [&] { SelectImage("large.hex", testing_hex::RandomImage(1000, 3), 1); },
         1000, kAcuRequest},
        {"another version record, picked in the file list",
         [&] {
             const int entry = window->Page().GetCount(kFileList) - 1;  // the first file listed
             ASSERT_EQ(window->Page().GetItemText(kFileList, entry), antennaPath);
             ASSERT_TRUE(window_test::Pick(window->Page(), kFileList, entry));
             ASSERT_TRUE(window->Image().ForAntenna());
         },
         300, kAntennaRequest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectImage("first.hex", first, 1);
        Bytes programmed = RunToFirstBlock();
        ASSERT_EQ(programmed.size(), 64u);
        c.load();
        EXPECT_EQ(window->Image().size, c.sizeAfter);
        EXPECT_EQ(window->Page().GetProgressPos(kProgress), 64) << "the bar stays with the run";
        const Bytes rest = AnswerToTheEnd();
        programmed.insert(programmed.end(), rest.begin(), rest.end());
        EXPECT_EQ(programmed, first);
        EXPECT_EQ(window->Page().GetProgressPos(kProgress), 300);
        EXPECT_TRUE(Log().ends_with("\r\n>> Starting application..... done. ")) << Log();

        ClickProgramUpdate();
        if (c.nextRequest.empty()) {
            EXPECT_TRUE(LineIsQuiet()) << "an image that failed to load is not sent";
        } else {
            EXPECT_EQ(ReadFromLine(10), c.nextRequest);
        }
    }
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        window->ShowWindow(true);
        clock.Advance(100);  // the target indicators
        window_test::ProcessEvents();
        const std::string path = std::string(directory) + "/tembrik-load-during-run.png";
        EXPECT_TRUE(window_test::SaveImage(*window, path)) << path;
    }
}

// After a run during which a larger file was loaded, the next run programs that file and its
// progress bar counts it to the end.
TEST_F(ProgramUpdateTest, TheNextRunProgramsAndCountsTheImageLoadedDuringTheLast) {
    PlugUnit();
    AutoConnect();
    const Bytes larger = testing_hex::RandomImage(1000, 3);
    SelectImage("first.hex", testing_hex::RandomImage(300, 1), 1);
    RunToFirstBlock();
    SelectImage("large.hex", larger, 1);
    AnswerToTheEnd();

    Bytes programmed = RunToFirstBlock();
    const Bytes rest = AnswerToTheEnd();
    programmed.insert(programmed.end(), rest.begin(), rest.end());
    EXPECT_EQ(programmed, larger);
    EXPECT_EQ(window->Page().GetProgressPos(kProgress), 1000);
}

// "Select Flash Hexfile" cancelled during an update: the log, the progress bar and the image
// stay as they are.
TEST_F(ProgramUpdateTest, ACancelledChoiceDuringARunChangesNothing) {
    PlugUnit();
    AutoConnect();
    const Bytes image = testing_hex::RandomImage(200, 5);
    SelectImage("image.hex", image, 1);
    Bytes programmed = RunToFirstBlock();
    const std::string log = Log();
    prompts.QueueFile(std::nullopt);
    ASSERT_TRUE(window_test::Click(window->Page(), kSelectFileButton));
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(window->Page().GetProgressPos(kProgress), 64);
    const Bytes rest = AnswerToTheEnd();
    programmed.insert(programmed.end(), rest.begin(), rest.end());
    EXPECT_EQ(programmed, image);
    EXPECT_EQ(window->Page().GetProgressPos(kProgress), 200);
}

}  // namespace
}  // namespace orv::test
