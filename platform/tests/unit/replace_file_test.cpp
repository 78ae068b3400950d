/*
 * Writes files through ReplaceFile in a folder of the test's own, then reads back both the bytes
 * and the folder's entries. Success must leave exactly the new content, and failure must give a
 * reason and leave the old entries. Counting entries is what reveals a temporary file left behind.
 */
#include "platform/replace_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ReplaceFileTest : public testing::Test {
  protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("replace-file-" + std::to_string(::getpid()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

TEST_F(ReplaceFileTest, MakesAndReplacesWholeLeavingNoTemporary) {
    const fs::path path = m_Dir / "a.txt";
    std::string error;
    ASSERT_TRUE(ReplaceFile(path.string(), "first", &error)) << error;
    EXPECT_EQ(FileBytes(path), "first");
    // The length of 3 keeps the zero byte and the y; without it the string would end after x.
    ASSERT_TRUE(ReplaceFile(path.string(), std::string("x\0y", 3), &error)) << error;
    EXPECT_EQ(FileBytes(path), std::string("x\0y", 3));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_Dir), fs::directory_iterator()), 1);
}

TEST_F(ReplaceFileTest, AFailureSaysWhyAndLeavesWhatWasThere) {
    // A folder in the file's place cannot be replaced by a file; a missing folder takes none.
    const fs::path folder = m_Dir / "folder";
    fs::create_directories(folder / "inside");
    std::string error;
    EXPECT_FALSE(ReplaceFile(folder.string(), "text", &error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    // Cleared so that the first failure's message cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(ReplaceFile((m_Dir / "none" / "b.txt").string(), "text", &error));
    EXPECT_FALSE(error.empty());
    // Only `folder` remains: no temporary, and `none` was not created.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_Dir), fs::directory_iterator()), 1);
}

// A symbolic link at the temporary file's name is removed, not written through.
TEST_F(ReplaceFileTest, ALinkAtTheTemporaryNameIsNotFollowed) {
    const fs::path target = m_Dir / "target.txt";
    std::ofstream(target) << "untouched";
    const fs::path path = m_Dir / "c.txt";
    // This name must match the one ReplaceFile gives its temporary, or the link is never met.
    fs::create_symlink(target, m_Dir / ("c.txt." + std::to_string(::getpid()) + ".new"));
    std::string error;
    ASSERT_TRUE(ReplaceFile(path.string(), "new", &error)) << error;
    EXPECT_EQ(FileBytes(target), "untouched");
    EXPECT_EQ(FileBytes(path), "new");
}

}  // namespace
}  // namespace orv
