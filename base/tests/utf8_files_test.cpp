// Files by UTF-8 names, through the readers and writers of named files: a folder and files named
// with letters outside any single code page are made, written, listed and read back; names that
// are no UTF-8 fail without throwing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "base/file_read.h"
#include "base/file_write.h"
#include "base/utf8_files.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class Utf8Files : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named through the standard library's own conversion of a char8_t text, independent of the
        // one tested.
        m_Root = fs::temp_directory_path() / (fs::path(u8"utf8-files-Prüfung_данные-") +=
                                              std::to_string(std::random_device()()));
        fs::create_directory(m_Root);
        const std::u8string root = m_Root.u8string();
        root8.assign(root.begin(), root.end());
    }
    void TearDown() override { fs::remove_all(m_Root); }

    std::string root8;  // the folder's name in UTF-8
    fs::path m_Root;
};

TEST_F(Utf8Files, AFileNamedInUtf8IsMadeListedAndReadBackUnderItsName) {
    const std::string name = root8 + "/Bild_ü_ж_中.hex";
    std::string reason;
    ASSERT_TRUE(ReplaceWholeFile(
        name, NewFileAccess::Everyone,
        [](std::FILE* file) { return std::fputs(":00000001FF", file) >= 0; }, &reason))
        << reason;
    const std::string trace = root8 + "/Spur_ö.log";
    std::FILE* file = OpenOutputFile(trace, &reason);
    ASSERT_NE(file, nullptr) << reason;
    std::fclose(file);

    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(m_Root)) {
        entries.push_back(entry.path().filename());
    }
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<fs::path>{fs::path(u8"Bild_ü_ж_中.hex"), fs::path(u8"Spur_ö.log")}));

    std::ifstream in(m_Root / fs::path(u8"Bild_ü_ж_中.hex"), std::ios::binary);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, ":00000001FF");
    EXPECT_EQ(ReadRegularFile(name, 100).bytes, ":00000001FF");
}

TEST_F(Utf8Files, AMissingFileFailsWithItsReason) {
    const FileContents read = ReadRegularFile(root8 + "/fehlt_ö.hex", 100);
    EXPECT_EQ(read.error.fault, FileFault::System);
    EXPECT_EQ(read.error.systemError, ENOENT);
}

// Bytes that are no UTF-8 (a stray continuation byte, a cut sequence) make a name that no file
// has, not an exception.
TEST_F(Utf8Files, ANameThatIsNoUtf8OpensNothingAndThrowsNothing) {
    for (const std::string bad : {"\x80", "\xC3", "a\xFF\xFE"}) {
        EXPECT_TRUE(ReadRegularFile(root8 + "/" + bad, 100).error);
    }
}

}  // namespace
}  // namespace orv
