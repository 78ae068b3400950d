// Files by UTF-8 names: a folder and a file named with letters outside any single code page are
// made, written, listed and read back; names that are no UTF-8 fail without throwing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

  private:
    fs::path m_Root;
};

TEST_F(Utf8Files, AFileNamedInUtf8IsMadeListedAndReadBackUnderItsName) {
    const std::string name = root8 + "/Bild_ü_ж_中.hex";
    std::FILE* file = OpenFileUtf8(name, "wb");
    ASSERT_NE(file, nullptr) << name;
    std::fputs(":00000001FF\r\n", file);
    ASSERT_EQ(std::fclose(file), 0);

    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(PathFromUtf8(root8))) {
        entries.push_back(entry.path().filename());
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], fs::path(u8"Bild_ü_ж_中.hex"));

    std::ifstream in(PathFromUtf8(name), std::ios::binary);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, ":00000001FF\r");

    std::FILE* again = OpenFileUtf8(name, "rb");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::fgetc(again), ':');
    std::fclose(again);
}

TEST_F(Utf8Files, AMissingFileFailsWithItsReason) {
    errno = 0;
    EXPECT_EQ(OpenFileUtf8(root8 + "/fehlt_ö.hex", "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

// Bytes that are no UTF-8 (a stray continuation byte, a cut sequence) make a name that no file
// has, not an exception.
TEST_F(Utf8Files, ANameThatIsNoUtf8OpensNothingAndThrowsNothing) {
    for (const std::string bad : {"\x80", "\xC3", "a\xFF\xFE"}) {
        EXPECT_NO_THROW(PathFromUtf8(root8 + "/" + bad));
        EXPECT_EQ(OpenFileUtf8(root8 + "/" + bad, "rb"), nullptr);
    }
}

}  // namespace
}  // namespace orv
