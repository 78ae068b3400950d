// What the status log says of a load: the reader's lines and the result line, for every way a
// load can go.
#include "updater/hex/load_log.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "updater/hex/tests/hex_file_fixture.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using testing_hex::Record;

const std::string kEnd = ":00000001FF\n";

class LoadLogTest : public HexFileTest {
  protected:
    // The log a window shows after a load of `path`.
    std::string Load(const std::string& path) {
        const HexLoadResult load = LoadHexFile(path, *m_Image);
        return LoadReadingText(path, load) + LoadResultText(load.parse.result, *m_Image);
    }

    std::unique_ptr<FlashImage> m_Image = NewImage();
};

TEST_F(LoadLogTest, EveryOutcomeHasItsLines) {
    const std::string good = Write("good.hex", Record(0, 0, {1, 2, 3}) + "\r\n" + kEnd);
    const std::string bad = Write("bad.hex", ":020000040001F9\n");
    const std::string badSum = Write("sum.hex", ":0100000011EF\n" + kEnd);
    const std::string empty = Write("empty.hex", "");
    const std::string folder = (m_Dir / "folder").string();
    std::filesystem::create_directory(folder);
    const struct {
        std::string path;
        std::string log;
    } cases[] = {
        {good, ">> Reading Flash Hexfile...  \r\n" + good + ".....  done. \r\nSize is 3 bytes."},
        {bad, ">> Reading Flash Hexfile...  \r\n" + bad + ".....  fail. \r\n"},
        {badSum, ">> Reading Flash Hexfile...  \r\n" + badSum + ".....  fail. \r\n"},
        {empty, ">> Reading Flash Hexfile...  \r\n" + empty +
                    ".....  done.  \r\nWarning: Hexfile is empty! done. \r\nWarning: Hexfile is "
                    "empty!"},
        // A file that cannot be read leaves only the caller's line.
        {(m_Dir / "missing.hex").string(), "done. \r\nWarning: Hexfile is empty!"},
        {folder, "done. \r\nWarning: Hexfile is empty!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Load(c.path), c.log);
    }
}

TEST_F(LoadLogTest, AFileThatIsNotReadIsToldWithItsReason) {
    const std::string folder = (m_Dir / "folder").string();
    std::filesystem::create_directory(folder);
    const std::string missing = (m_Dir / "missing.hex").string();
    const std::string good = Write("good.hex", Record(0, 0, {1}) + "\n" + kEnd);
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {missing, "cannot read " + missing + ": " + std::strerror(ENOENT)},
        {folder, "cannot read " + folder + ": not a regular file"},
        {good, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnreadableText(c.path, LoadHexFile(c.path, *m_Image)), c.text);
    }
}

TEST_F(LoadLogTest, TheResultLineTellsTheImageAsItIs) {
    // As after a cancelled file dialog: the line for what is loaded already.
    Load(Write("good.hex", Record(0, 0x20, {1}) + "\n" + kEnd));
    EXPECT_EQ(LoadResultText(HexResult::Ok, *m_Image), "done. \r\nSize is 33 bytes.");
    EXPECT_EQ(LoadResultText(HexResult::ChecksumError, *m_Image), "fail. \r\n");
}

TEST_F(LoadLogTest, VersionTextHasTwoDecimals) {
    const struct {
        uint16_t word;
        const char* text;
    } cases[] = {{0x012C, "3.00"}, {0x0123, "2.91"}, {0, "0.00"}, {0xFFFF, "655.35"}};
    for (const auto& c : cases) {
        Load(Write(
            "v.hex",
            Record(0x56, 0, {1, static_cast<uint8_t>(c.word >> 8), static_cast<uint8_t>(c.word)}) +
                "\n" + kEnd));
        EXPECT_EQ(VersionText(*m_Image), c.text) << c.word;
    }
}

}  // namespace
}  // namespace orv
