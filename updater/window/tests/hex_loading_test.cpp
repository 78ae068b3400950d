// Loading HEX files through the file dialog, the file list and the program's argument: the
// status log, file list, version, target indicators, progress range and "Program Update".
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "updater/window/indicators.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace software_update;

class HexLoadingTest : public TembrikWindowTest {
  protected:
    Software_Update& Page() { return window->Page(); }

    // The log a successful load of `path` leaves.
    static std::string LoadedLog(const std::string& path, int size) {
        return ">> Reading Flash Hexfile...  \r\n" + path + ".....  done. \r\nSize is " +
               std::to_string(size) + " bytes.";
    }

    // Fills of the ACU and antenna target indicators.
    std::pair<Rgb, Rgb> Targets() {
        // The lamps are drawn by a tick, so a caller advances the clock first, and again after a
        // load, or it reads the old fills.
        const Lamp* acu = Page().GetLamp(kAcuTargetLampSlot);
        const Lamp* antenna = Page().GetLamp(kAntennaTargetLampSlot);
        EXPECT_NE(acu, nullptr);
        EXPECT_NE(antenna, nullptr);
        // The early return is needed because gtest's ASSERT macros cannot be used in a function
        // that returns a value; without it the lines below would dereference null.
        if (acu == nullptr || antenna == nullptr) {
            return {};
        }
        EXPECT_EQ(acu->shape, LampShape::Ellipse);
        return {acu->fill, antenna->fill};
    }
};

TEST_F(HexLoadingTest, AGoodFileFillsTheLogListVersionIndicatorsAndEnablesProgramUpdate) {
    clock.Advance(200);
    EXPECT_EQ(Targets(), std::make_pair(kIdleGrey, kIdleGrey));
    const std::string path =
        WriteFile("acu.hex", VersionRecord(1, 0x012C) + DataRecords(130) + EndRecord());
    SelectFile(path);
    ASSERT_EQ(prompts.FileFilters().size(), 1u);
    EXPECT_EQ(prompts.FileFilters()[0], "hex File(*.hex)|*.HEX||");
    EXPECT_EQ(Log(), LoadedLog(path, 130));
    EXPECT_EQ(Page().GetCount(kFileList), 1);
    EXPECT_EQ(Page().GetItemText(kFileList, 0), path);
    EXPECT_EQ(Page().GetCurSel(kFileList), 0);
    // The version word counts hundredths: 0x012C is 300, which reads 3.00. In the same way 0x0123
    // (291) reads 2.91 and 0x00F5 (245) reads 2.45 in the next test.
    EXPECT_EQ(Page().GetText(kVersion), "3.00");
    EXPECT_TRUE(Page().IsControlEnabled(kProgramUpdateButton));
    EXPECT_EQ(Page().GetProgressPos(kProgress), 0);
    clock.Advance(100);
    EXPECT_EQ(Targets(), std::make_pair(kBlue, kIdleGrey));
    EXPECT_EQ(window->Image().size, 130);
}

TEST_F(HexLoadingTest, PickingAnEntryReloadsItAndTheAntennaIndicatorLightsWithinATick) {
    clock.Advance(200);
    const std::string antenna =
        WriteFile("antenna.hex", VersionRecord(2, 0x00F5) + DataRecords(64) + EndRecord());
    const std::string acu =
        WriteFile("acu.hex", VersionRecord(1, 0x0123) + DataRecords(20) + EndRecord());
    SelectFile(antenna);
    SelectFile(acu);
    ASSERT_EQ(Page().GetCount(kFileList), 2);
    EXPECT_EQ(Page().GetItemText(kFileList, 0), acu) << "the newest path comes first";
    EXPECT_EQ(Page().GetText(kVersion), "2.91");

    // Entry 1 is the older antenna file, since new paths go to the front. The pick must reload it
    // fully: 64 bytes in the log, its own version and, after a tick, the antenna lamp alone.
    ASSERT_TRUE(window_test::Pick(Page(), kFileList, 1));
    EXPECT_EQ(Log(), LoadedLog(antenna, 64)) << "the log starts afresh";
    EXPECT_EQ(Page().GetCount(kFileList), 2) << "a pick adds no entry";
    EXPECT_EQ(Page().GetText(kVersion), "2.45");
    clock.Advance(100);
    EXPECT_EQ(Targets(), std::make_pair(kIdleGrey, kBlue));
}

TEST_F(HexLoadingTest, FailedLoadsSayFailAndDoNotEnableProgramUpdate) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Type 04 is Intel HEX's extended linear address record, refused here. In the second case
    // offset 9 is the first data byte, after the colon, count, address and type (1 + 2 + 4 + 2
    // characters), so changing it makes the record's checksum wrong.
    const Case cases[] = {
        {"type04.hex", HexRecord(0x04, 0, {0x00, 0x01}) + DataRecords(16) + EndRecord()},
        {"checksum.hex", DataRecords(16).replace(9, 2, "FF") + EndRecord()},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile(c.name, c.text);
        SelectFile(path);
        EXPECT_EQ(Log(), ">> Reading Flash Hexfile...  \r\n" + path + ".....  fail. \r\n")
            << c.name;
        EXPECT_EQ(Page().GetText(kVersion), "") << "nothing is shown after a failure";
        EXPECT_FALSE(Page().IsControlEnabled(kProgramUpdateButton)) << c.name;
        EXPECT_EQ(window->Image().size, 0);
    }
}

TEST_F(HexLoadingTest, EmptyUnreadableAndCancelledLoads) {
    const std::string empty = WriteFile("empty.hex", "");
    SelectFile(empty);
    // An empty file counts as read, so the text says done rather than fail, and the warning stands
    // where a size would be.
    EXPECT_EQ(Log(), ">> Reading Flash Hexfile...  \r\n" + empty +
                         ".....  done.  \r\nWarning: Hexfile is empty! done. \r\nWarning: "
                         "Hexfile is empty!");

    const std::string good = WriteFile("good.hex", DataRecords(40) + EndRecord());
    SelectFile(good);
    prompts.QueueFile(std::nullopt);
    ASSERT_TRUE(window_test::Click(Page(), kSelectFileButton));
    EXPECT_EQ(Log(), LoadedLog(good, 40) + "done. \r\nSize is 40 bytes.")
        << "a cancelled dialog keeps the log and tells what is loaded";

    // A pick reads the disk again, so the listed path alone is not enough. With the file gone, the
    // 40 bytes loaded before are dropped too: the log warns of an empty image instead of giving
    // their size.
    std::filesystem::remove(good);
    ASSERT_TRUE(window_test::Pick(Page(), kFileList, 0));
    EXPECT_EQ(Log(), "done. \r\nWarning: Hexfile is empty!\r\ncannot read " + good + ": " +
                         std::strerror(ENOENT));
}

// What cannot be loaded keeps the empty file's line, and the reason follows on a line of its own.
TEST_F(HexLoadingTest, AFileThatIsNotReadIsToldWithItsReason) {
    // WriteFile serves here to get a usable path; the file is then replaced by a directory of the
    // same name.
    const std::string folder = WriteFile("folder.hex", "");
    std::filesystem::remove(folder);
    std::filesystem::create_directory(folder);
    const std::string huge = WriteFile("huge.hex", "");
    // The limit is 64 << 20 = 67,108,864 bytes, and this is one byte more, the smallest size
    // refused.
    std::filesystem::resize_file(huge, (64 << 20) + 1);  // holds no blocks: costs no space
    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {folder, "not a regular file"},
        {huge, "larger than 64 MiB"},
    };
#ifndef _WIN32
    // Opening a FIFO for reading normally blocks until a writer opens it, and /dev/zero never
    // reaches an end, so both must be turned away by their file type before any reading.
    const std::string fifo = folder + ".fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo, "not a regular file"});  // nobody writes to it: must not hang
    cases.push_back({"/dev/zero", "not a regular file"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        window->LoadHexPath(c.path);
        EXPECT_EQ(Log(), "done. \r\nWarning: Hexfile is empty!\r\ncannot read " + c.path + ": " +
                             c.reason);
        EXPECT_FALSE(Page().IsControlEnabled(kProgramUpdateButton));
    }
}

TEST_F(HexLoadingTest, TheProgramsFileArgumentLoadsAsAPickInTheList) {
    const std::string path =
        WriteFile("start.hex", VersionRecord(2, 300) + DataRecords(16) + EndRecord());
    // No file dialog is involved, yet the path enters the list as a selected file does.
    window->LoadHexPath(path);
    EXPECT_EQ(Page().GetItemText(kFileList, 0), path);
    EXPECT_EQ(Log(), LoadedLog(path, 16));
    EXPECT_TRUE(Page().IsControlEnabled(kProgramUpdateButton));
}

TEST_F(HexLoadingTest, ClearLogEmptiesTheLogAndTextsLandAtTheCaret) {
    const std::string path = WriteFile("a.hex", DataRecords(16) + EndRecord());
    SelectFile(path);
    ASSERT_TRUE(window_test::Click(Page(), kClearLogButton));
    EXPECT_EQ(Log(), "");
    window->AppendLog("one ");
    window->AppendLog("three");
    // Each text goes in at the caret, which then stands behind it, so the first two follow each
    // other. Offset 4 is just after "one ", and the third text lands there, not at the end.
    ASSERT_TRUE(window_test::PlaceCaret(Page(), kStatusLog, 4));
    window->AppendLog("two ");
    EXPECT_EQ(Log(), "one two three");
}

}  // namespace
}  // namespace orv::test
