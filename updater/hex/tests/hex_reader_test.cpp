#include "updater/hex/hex_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using testing_hex::Record;

const std::string kEnd = ":00000001FF\n";

std::unique_ptr<FlashImage> NewImage() {
    return std::make_unique<FlashImage>();
}

HexParseResult Parse(const std::string& text, FlashImage& image) {
    return ParseHexImage(reinterpret_cast<const uint8_t*>(text.data()), text.size(), image);
}

struct HexCase {
    const char* name;
    std::string text;
    int result;
    int32_t size;
    bool endRecord;
    std::vector<std::pair<int32_t, uint8_t>> bytes;  // image offset -> value after the load
};

TEST(HexReader, RecordTable) {
    std::vector<uint8_t> ramp(32);
    for (size_t i = 0; i < ramp.size(); ++i) {
        ramp[i] = static_cast<uint8_t>(0x40 + i);
    }
    const std::vector<HexCase> cases = {
        {"segment record moves the data",
         ":020000021000EC\n" + Record(0, 0x0010, {0xAA, 0xBB}) + "\n" + kEnd,
         0,
         0x10012,
         true,
         {{0x10010, 0xAA}, {0x10011, 0xBB}, {0x0010, 0x00}}},
        {"no 16-bit wrap",
         Record(0, 0xFFF0, ramp) + "\n" + kEnd,
         0,
         0xFFF0 + 32,
         true,
         {{0xFFF0, 0x40}, {0xFFFF, 0x4F}, {0x10000, 0x50}, {0x1000F, 0x5F}, {0x0000, 0x00}}},
        {"N = 0 raises size only",
         Record(0, 0x1234, {}) + "\n" + kEnd,
         0,
         0x1234,
         true,
         {{0x1234, 0x00}}},
        {"type 04 fails", ":020000040001F9\n" + kEnd, kHexUnsupportedRecord, 0, false, {}},
        {"type 03 fails",
         Record(3, 0, {0, 0, 0, 0}) + "\n" + kEnd,
         kHexUnsupportedRecord,
         0,
         false,
         {}},
        {"checksum error", ":0100000011EF\n" + kEnd, kHexChecksumError, 0, false, {{0, 0x11}}},
        {"version record with a fourth byte",
         Record(0x56, 0, {1, 1, 0x2C, 0x05}) + "\n" + kEnd,
         kHexChecksumError,
         0,
         false,
         {}},
        {"version record with a fourth byte 00",
         Record(0x56, 0, {1, 1, 0x2C, 0x00}) + "\n" + kEnd,
         0,
         0,
         true,
         {}},
        {"end record without a line end",
         Record(0, 0, {7}) + "\n:00000001FF",
         0,
         1,
         false,
         {{0, 7}}},
        {"data record without a line end",
         Record(0, 0, {7}) + "\n" + Record(0, 1, {8}),
         0,
         1,
         false,
         {{0, 7}, {1, 0}}},
        {"blank and comment lines",
         "\n; comment\n\n" + Record(0, 2, {9}) + "\nnot a record\n" + kEnd,
         0,
         3,
         true,
         {{2, 9}}},
        {"lower-case digits", ":02000000abcd86\n" + kEnd, 0, 2, true, {{0, 0xAB}, {1, 0xCD}}},
        {"character below '0' is digit 0", ":01000000 5FA\n" + kEnd, 0, 1, true, {{0, 0x05}}},
        {"data beyond 1 MiB fails",
         ":02000002F0000C\n" + Record(0, 0xFFF0, ramp) + "\n" + kEnd,
         kHexUnsupportedRecord,
         0,
         false,
         {{0xFFFF0, 0x00}}},
        {"data up to the last byte",
         ":02000002F0000C\n" + Record(0, 0xFFFF, {0x5A}) + "\n" + kEnd,
         0,
         FlashImage::kCapacity,
         true,
         {{FlashImage::kCapacity - 1, 0x5A}}},
        {"text after the end record is ignored", kEnd + ":0400000001FB\n", 0, 0, true, {}},
        {"0xFF ends the text",
         Record(0, 0, {1}) + "\n\xFF" + Record(0, 1, {2}) + "\n" + kEnd,
         0,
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
        EXPECT_EQ(image->complete, c.result == 0 && c.endRecord && c.size > 0);
        for (const auto& [offset, value] : c.bytes) {
            EXPECT_EQ(image->image[offset], value) << "offset " << offset;
        }
    }
}

TEST(HexReader, VersionRecordSetsTargetAndVersion) {
    auto image = NewImage();
    const HexParseResult r = Parse(":0300005601012C79\n" + kEnd, *image);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.versionRecordSeen);
    EXPECT_EQ(image->targetUnit, FlashImage::kUnitAcu);
    EXPECT_EQ(VersionText(*image), "3.00");

    // Kept by a later file without a version record, and after a failed one.
    Parse(Record(0x56, 0, {2, 0x01, 0x23}) + "\n" + kEnd, *image);
    EXPECT_TRUE(image->ForAntenna());
    EXPECT_EQ(VersionText(*image), "2.91");
    Parse(Record(0, 0, {1}) + "\n" + kEnd, *image);
    Parse(":020000040001F9\n", *image);
    EXPECT_EQ(image->targetUnit, FlashImage::kUnitAntenna);
    EXPECT_EQ(VersionText(*image), "2.91");
}

TEST(HexReader, LineEndsGiveTheSameImage) {
    const std::vector<std::string> lines = {Record(0x56, 0, {1, 1, 0x2C}), ":020000021000EC",
                                            Record(0, 0x20, {1, 2, 3, 4}), ":00000001FF"};
    auto reference = NewImage();
    for (const char* separator : {"\r\n", "\n", "\r", "\n\n\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(separator));
        std::string text;
        for (const std::string& line : lines) {
            text += line + separator;
        }
        auto image = NewImage();
        const HexParseResult r = Parse(text, *image);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(r.endRecordSeen);
        EXPECT_EQ(image->size, 0x10024);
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
    EXPECT_EQ(Parse(text, *image).result, 0);
    EXPECT_EQ(image->image[0], 0x42);
}

class HexFileTest : public testing::Test {
  protected:
    void SetUp() override {
        m_Dir = std::filesystem::temp_directory_path() /
                ("hex-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_Dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The log a window shows after a load: the reader's texts and the caller's result line.
    std::string Load(const std::string& path, FlashImage& image) {
        std::string log;
        const HexLoadResult r = LoadHexFile(path, image, log);
        return log + LoadResultText(r.parse.result, image);
    }

    std::filesystem::path m_Dir;
};

TEST_F(HexFileTest, LogTexts) {
    auto image = NewImage();
    const std::string good = Write("good.hex", Record(0, 0, {1, 2, 3}) + "\r\n" + kEnd);
    EXPECT_EQ(Load(good, *image),
              ">> Reading Flash Hexfile...  \r\n" + good + ".....  done. \r\nSize is 3 bytes.");
    EXPECT_TRUE(image->complete);

    const std::string bad = Write("bad.hex", ":020000040001F9\n");
    EXPECT_EQ(Load(bad, *image), ">> Reading Flash Hexfile...  \r\n" + bad + ".....  fail. \r\n");
    EXPECT_FALSE(image->complete);

    const std::string empty = Write("empty.hex", "");
    EXPECT_EQ(Load(empty, *image), ">> Reading Flash Hexfile...  \r\n" + empty +
                                       ".....  done.  \r\nWarning: Hexfile is empty! "
                                       "done. \r\nWarning: Hexfile is empty!");

    std::string log;
    const HexLoadResult missing = LoadHexFile((m_Dir / "missing.hex").string(), *image, log);
    EXPECT_FALSE(missing.opened);
    EXPECT_EQ(log + LoadResultText(missing.parse.result, *image),
              "done. \r\nWarning: Hexfile is empty!");
    // A directory opens on this system but cannot be read: the same as a missing file.
    const HexLoadResult directory = LoadHexFile(m_Dir.string(), *image, log);
    EXPECT_FALSE(directory.opened);
    EXPECT_EQ(log, "");
}

TEST_F(HexFileTest, ALoadForgetsTheBytesOfAnEarlierFile) {
    std::vector<uint8_t> ff(16, 0xFF);
    const std::string longer =
        Write("long.hex", Record(0, 0, ff) + "\n" + Record(0, 0x20, ff) + "\n" + kEnd);
    const std::string shorter = Write("short.hex", Record(0, 0x10, {0x11}) + "\n" + kEnd);

    auto first = NewImage();
    Load(shorter, *first);
    auto second = NewImage();
    Load(longer, *second);
    Load(shorter, *second);
    EXPECT_EQ(second->size, 0x11);
    EXPECT_TRUE(second->image == first->image);
    EXPECT_EQ(second->image[0], 0x00);
}

TEST_F(HexFileTest, IncompleteImagesCannotBeProgrammed) {
    auto image = NewImage();
    Load(Write("ok.hex", Record(0, 0, {1}) + "\n" + kEnd), *image);
    EXPECT_TRUE(image->complete);
    Load(Write("truncated.hex", Record(0, 0, {1}) + "\n"), *image);
    EXPECT_FALSE(image->complete);
    Load(Write("ok.hex", Record(0, 0, {1}) + "\n" + kEnd), *image);
    Load(Write("failed.hex", Record(0, 0, {1}) + "\n:0100000011EF\n" + kEnd), *image);
    EXPECT_FALSE(image->complete);
    Load(Write("only-version.hex", ":0300005601012C79\n" + kEnd), *image);
    EXPECT_FALSE(image->complete);
}

}  // namespace
}  // namespace orv
