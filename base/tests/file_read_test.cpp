// Reading a named file: only a regular file within the limit is read; a FIFO without a writer,
// a device, a folder, a missing name and a link loop are refused at once with their reason.
#include "base/file_read.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orv {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under the system's temporary directory. The random number in
// its name keeps parallel runs apart, and TearDown removes it with all that the test left inside.
class FileReadTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(m_Root); }
    void TearDown() override { fs::remove_all(m_Root); }

    std::string Path(const std::string& name) const { return (m_Root / name).string(); }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before its path is returned.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

  private:
    fs::path m_Root =
        fs::temp_directory_path() / ("file-read-" + std::to_string(std::random_device()()));
};

TEST_F(FileReadTest, ARegularFileWithinTheLimitIsReadWhole) {
    // The explicit length keeps the zero byte, at which a plain literal would end. The line end
    // and 0xFF show that nothing is translated on the way.
    const std::string bytes("a\0b\r\n\xFF", 6);
    // Six bytes against a limit of 6: the limit itself is still allowed.
    const FileContents read = ReadRegularFile(Write("six", bytes), 6);
    EXPECT_FALSE(read.error) << read.error.Reason();
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(ReadRegularFile(Write("empty", ""), 6).bytes, "");
}

TEST_F(FileReadTest, WhatIsNotReadAndWhy) {
    fs::create_directory(Path("folder"));
    struct Case {
        const char* name;
        std::string path;
        FileFault fault;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing", Path("missing"), FileFault::System, std::strerror(ENOENT)},
        {"folder", Path("folder"), FileFault::NotRegular, "not a regular file"},
        {"one byte over", Write("seven", "1234567"), FileFault::TooLarge, "larger than 6 bytes"},
    };
#ifndef _WIN32
    // If the open waited for a writer, this case would hang instead of failing.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    // The links point at each other, so resolving either one ends in ELOOP. The first is made
    // while its target is still missing, which a symbolic link allows.
    fs::create_symlink(Path("loop-b"), Path("loop-a"));
    fs::create_symlink(Path("loop-a"), Path("loop-b"));
    cases.push_back(
        {"FIFO without a writer", Path("fifo"), FileFault::NotRegular, "not a regular file"});
    // Reading this device never reaches an end, so the refusal has to come from the file type.
    cases.push_back({"endless device", "/dev/zero", FileFault::NotRegular, "not a regular file"});
    cases.push_back({"link loop", Path("loop-a"), FileFault::System, std::strerror(ELOOP)});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileContents read = ReadRegularFile(c.path, 6);
        EXPECT_EQ(read.error.fault, c.fault);
        EXPECT_EQ(read.error.Reason(), c.reason);
        // An error comes with no bytes, so a caller cannot take part of a file for the whole.
        EXPECT_EQ(read.bytes, "");
    }
}

// 64u << 20 is 67108864, a multiple of 1 << 20, and shifts back to 64. 1000 is less than one
// mebibyte and is told in bytes.
TEST(FileReadError, TheLimitIsToldInMebibytesWhenItIsWhole) {
    EXPECT_EQ((FileReadError{FileFault::TooLarge, 0, 64u << 20}).Reason(), "larger than 64 MiB");
    EXPECT_EQ((FileReadError{FileFault::TooLarge, 0, 1000}).Reason(), "larger than 1000 bytes");
}

}  // namespace
}  // namespace orv
