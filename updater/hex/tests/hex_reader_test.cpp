#include "updater/hex/hex_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "updater/hex/tests/hex_file_fixture.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using testing_hex::Record;

// The sum 00 + 00 + 00 + 01 and the checksum FF make 0x100, which is 0 in a byte.
const std::string kEnd = ":00000001FF\n";

// Passes the length explicitly and the characters as unsigned bytes, so that a 0xFF in the text
// compares equal to the reader's end mark.
HexParseResult Parse(const std::string& text, FlashImage& image) {
    return ParseHexImage(reinterpret_cast<const uint8_t*>(text.data()), text.size(), image);
}

// A row's expected state after one parse. endRecord is false where a failure stops the parse
// early, even if kEnd follows in the text.
struct HexCase {
    const char* name;
    std::string text;
    HexResult result;
    int32_t size;
    bool endRecord;
    std::vector<std::pair<int32_t, uint8_t>> bytes;  // image offset -> value after the load
};

TEST(HexReader, RecordTable) {
    // Each byte tells its place in the record: with the data at 0xFFF0, offset 0x10000 holds the
    // 17th byte, 0x50.
    std::vector<uint8_t> ramp(32);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<uint8_t>(0x40 + i);
    }
    // Sizes are one past the last data byte: segment 0x1000 gives 0x1000 * 16 + 0x10 + 2 =
    // 0x10012. Data is written before its checksum is tested, so the checksum row still finds 0x11
    // in the image although size is 0. The range test comes before the writing: 0xF0000 + 0xFFF0 +
    // 32 exceeds 0x100000 and no byte changes. A version record adds just three data bytes to the
    // sum, so a fourth byte of 05 leaves it off by 5, while 00 makes no difference.
    const std::vector<HexCase> cases = {
        {"segment record moves the data",
         ":020000021000EC\n" + Record(0, 0x0010, {0xAA, 0xBB}) + "\n" + kEnd,
         HexResult::Ok,
         0x10012,
         true,
         {{0x10010, 0xAA}, {0x10011, 0xBB}, {0x0010, 0x00}}},
        {"no 16-bit wrap",
         Record(0, 0xFFF0, ramp) + "\n" + kEnd,
         HexResult::Ok,
         0xFFF0 + 32,
         true,
         {{0xFFF0, 0x40}, {0xFFFF, 0x4F}, {0x10000, 0x50}, {0x1000F, 0x5F}, {0x0000, 0x00}}},
        {"N = 0 raises size only",
         Record(0, 0x1234, {}) + "\n" + kEnd,
         HexResult::Ok,
         0x1234,
         true,
         {{0x1234, 0x00}}},
        {"type 04 fails", ":020000040001F9\n" + kEnd, HexResult::UnsupportedRecord, 0, false, {}},
        {"type 03 fails",
         Record(3, 0, {0, 0, 0, 0}) + "\n" + kEnd,
         HexResult::UnsupportedRecord,
         0,
         false,
         {}},
        {"checksum error",
         ":0100000011EF\n" + kEnd,
         HexResult::ChecksumError,
         0,
         false,
         {{0, 0x11}}},
        {"version record with a fourth byte",
         Record(0x56, 0, {1, 1, 0x2C, 0x05}) + "\n" + kEnd,
         HexResult::ChecksumError,
         0,
         false,
         {}},
        {"version record with a fourth byte 00",
         Record(0x56, 0, {1, 1, 0x2C, 0x00}) + "\n" + kEnd,
         HexResult::Ok,
         0,
         true,
         {}},
        {"end record without a line end",
         Record(0, 0, {7}) + "\n:00000001FF",
         HexResult::Ok,
         1,
         false,
         {{0, 7}}},
        {"data record without a line end",
         Record(0, 0, {7}) + "\n" + Record(0, 1, {8}),
         HexResult::Ok,
         1,
         false,
         {{0, 7}, {1, 0}}},
        {"blank and comment lines",
         "\n; comment\n\n" + Record(0, 2, {9}) + "\nnot a record\n" + kEnd,
         HexResult::Ok,
         3,
         true,
         {{2, 9}}},
        {"lower-case digits",
         ":02000000abcd86\n" + kEnd,
         HexResult::Ok,
         2,
         true,
         {{0, 0xAB}, {1, 0xCD}}},
        {"character below '0' is digit 0",
         ":01000000 5FA\n" + kEnd,
         HexResult::Ok,
         1,
         true,
         {{0, 0x05}}},
        {"data beyond 1 MiB fails",
         ":02000002F0000C\n" + Record(0, 0xFFF0, ramp) + "\n" + kEnd,
         HexResult::UnsupportedRecord,
         0,
         false,
         {{0xFFFF0, 0x00}}},
        {"data up to the last byte",
         ":02000002F0000C\n" + Record(0, 0xFFFF, {0x5A}) + "\n" + kEnd,
         HexResult::Ok,
         FlashImage::kCapacity,
         true,
         {{FlashImage::kCapacity - 1, 0x5A}}},
        {"text after the end record is ignored",
         kEnd + ":0400000001FB\n",
         HexResult::Ok,
         0,
         true,
         {}},
        {"0xFF ends the text",
         Record(0, 0, {1}) + "\n\xFF" + Record(0, 1, {2}) + "\n" + kEnd,
         HexResult::Ok,
         1,
         false,
         {{1, 0}}},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = NewImage();
        const HexParseResult r = Parse(c.text, *image);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(image->size, c.size);
        EXPECT_EQ(r.endRecordSeen, c.endRecord);
        EXPECT_EQ(image->complete, c.result == HexResult::Ok && c.endRecord && c.size > 0);
        for (const auto& [offset, value] : c.bytes) {
            EXPECT_EQ(image->image[offset], value) << "offset " << offset;
        }
    }
}

TEST(HexReader, VersionRecordSetsTargetAndVersion) {
    auto image = NewImage();
    // The word 0x012C is 300, and a hundredth of it is the version 3.00.
    const HexParseResult r = Parse(":0300005601012C79\n" + kEnd, *image);
    EXPECT_EQ(r.result, HexResult::Ok);
    EXPECT_TRUE(r.versionRecordSeen);
    EXPECT_EQ(image->targetUnit, FlashImage::kUnitAcu);
    EXPECT_DOUBLE_EQ(image->version, 3.00);

    // Kept by a later file without a version record, and after a failed one.
    Parse(Record(0x56, 0, {2, 0x01, 0x23}) + "\n" + kEnd, *image);
    // The same image is parsed again: 0x0123 is 291, so 2.91, with target code 2.
    EXPECT_TRUE(image->ForAntenna());
    EXPECT_DOUBLE_EQ(image->version, 2.91);
    Parse(Record(0, 0, {1}) + "\n" + kEnd, *image);
    Parse(":020000040001F9\n", *image);
    EXPECT_EQ(image->targetUnit, FlashImage::kUnitAntenna);
    EXPECT_DOUBLE_EQ(image->version, 2.91);
}

TEST(HexReader, LineEndsGiveTheSameImage) {
    const std::vector<std::string> lines = {Record(0x56, 0, {1, 1, 0x2C}), ":020000021000EC",
                                            Record(0, 0x20, {1, 2, 3, 4}), ":00000001FF"};
    auto reference = NewImage();
    // CR LF cuts an extra line holding just the LF; it does not start with ':' and is skipped, as
    // are blank lines.
    for (const char* separator : {"\r\n", "\n", "\r", "\n\n\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(separator));
        std::string text;
        for (const std::string& line : lines) {
            text += line + separator;
        }
        auto image = NewImage();
        const HexParseResult r = Parse(text, *image);
        EXPECT_EQ(r.result, HexResult::Ok);
        EXPECT_TRUE(r.endRecordSeen);
        // 0x1000 * 16 + 0x20 + 4 data bytes.
        EXPECT_EQ(image->size, 0x10024);
        // The first separator's image becomes the reference, told by a size still at 0; the later
        // ones are compared with it.
        if (reference->size == 0) {
            *reference = *image;
        }
        EXPECT_TRUE(image->image == reference->image);
    }
}

TEST(HexReader, LongLineSplitsAfter1024Characters) {
    // 1030 characters without a line end: the first 1024 form a line (a comment), the rest
    // starts the next line, here a record.
    const std::string record = Record(0, 0, {0x42});
    const std::string text = std::string(1024, 'x') + record + "\n" + kEnd;
    auto image = NewImage();
    EXPECT_EQ(Parse(text, *image).result, HexResult::Ok);
    EXPECT_EQ(image->image[0], 0x42);
}

// Where the reading of a file stopped, and why.
TEST_F(HexFileTest, EveryFileTellsHowFarItsLoadGot) {
    std::filesystem::create_directory(m_Dir / "folder");
    // Larger than any image's text; the file holds no blocks, so it costs no space.
    const std::string huge = Write("huge.hex", "");
    std::filesystem::resize_file(huge, (64 << 20) + 1);
    struct Case {
        const char* name;
        std::string path;
        HexFileOutcome outcome;
        std::string reason;  // for an unreadable file
    };
    std::vector<Case> cases = {
        {"missing", (m_Dir / "missing.hex").string(), HexFileOutcome::Unreadable,
         std::strerror(ENOENT)},
        {"directory", (m_Dir / "folder").string(), HexFileOutcome::Unreadable,
         "not a regular file"},
        {"huge", huge, HexFileOutcome::Unreadable, "larger than 64 MiB"},
        {"empty", Write("empty.hex", ""), HexFileOutcome::Empty, ""},
        {"good", Write("good.hex", Record(0, 0, {1}) + "\n" + kEnd), HexFileOutcome::Parsed, ""},
        {"bad", Write("bad.hex", ":020000040001F9\n"), HexFileOutcome::Parsed, ""},
    };
#ifndef _WIN32
    // Neither may hold the load up: a FIFO nobody writes to, a device that never ends.
    const std::string fifo = (m_Dir / "fifo.hex").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"FIFO", fifo, HexFileOutcome::Unreadable, "not a regular file"});
    cases.push_back({"device", "/dev/zero", HexFileOutcome::Unreadable, "not a regular file"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = NewImage();
        image->image.fill(0xEE);
        const HexLoadResult load = LoadHexFile(c.path, *image);
        EXPECT_EQ(load.file, c.outcome);
        EXPECT_EQ(load.Opened(), c.outcome != HexFileOutcome::Unreadable);
        EXPECT_EQ(load.readError.Reason(), c.reason);
        EXPECT_EQ(load.Parsed(),
                  c.outcome == HexFileOutcome::Parsed && load.parse.result == HexResult::Ok);
        EXPECT_EQ(image->image[1], 0) << "every load clears the image first";
    }
}

TEST_F(HexFileTest, ALoadForgetsTheBytesOfAnEarlierFile) {
    std::vector<uint8_t> ff(16, 0xFF);
    const std::string longer =
        Write("long.hex", Record(0, 0, ff) + "\n" + Record(0, 0x20, ff) + "\n" + kEnd);
    const std::string shorter = Write("short.hex", Record(0, 0x10, {0x11}) + "\n" + kEnd);

    auto first = NewImage();
    LoadHexFile(shorter, *first);
    auto second = NewImage();
    LoadHexFile(longer, *second);
    // The longer file left 0xFF at 0 to 0x0F and 0x20 to 0x2F, and this one writes just 0x10.
    // Bytes below 0x10 lie within the new size of 0x11, so leftovers there would be programmed.
    LoadHexFile(shorter, *second);
    EXPECT_EQ(second->size, 0x11);
    EXPECT_TRUE(second->image == first->image);
    EXPECT_EQ(second->image[0], 0x00);
}

TEST_F(HexFileTest, IncompleteImagesCannotBeProgrammed) {
    auto image = NewImage();
    LoadHexFile(Write("ok.hex", Record(0, 0, {1}) + "\n" + kEnd), *image);
    EXPECT_TRUE(image->complete);
    LoadHexFile(Write("truncated.hex", Record(0, 0, {1}) + "\n"), *image);
    EXPECT_FALSE(image->complete);
    // Sets complete again, so that the false after the next load comes from that load's failure.
    LoadHexFile(Write("ok.hex", Record(0, 0, {1}) + "\n" + kEnd), *image);
    LoadHexFile(Write("failed.hex", Record(0, 0, {1}) + "\n:0100000011EF\n" + kEnd), *image);
    EXPECT_FALSE(image->complete);
    // Parses without error up to the end record, but no data record raised size above 0.
    LoadHexFile(Write("only-version.hex", ":0300005601012C79\n" + kEnd), *image);
    EXPECT_FALSE(image->complete);
}

}  // namespace
}  // namespace orv
