// Writing named files: a trace target opens without waiting (a FIFO without a reader is refused
// at once, a FIFO with one and a device are taken), and a replaced file is either all new or
// left as it was, without a temporary file left behind.
#include "base/file_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orv {
namespace {

namespace fs = std::filesystem;

// Works in a fresh folder for each test, removed afterwards with its contents, so a test can count
// the entries to find a file left behind.
class FileWriteTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directory(m_Root); }
    void TearDown() override { fs::remove_all(m_Root); }

    std::string Path(const std::string& name) const { return (m_Root / name).string(); }
    // Binary mode shows the bytes as they are on the disk, line ends included. A file that cannot
    // be opened gives an empty text.
    static std::string Text(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The lambda keeps the pointer and not the characters, so the text must outlive the callback;
    // a string literal does.
    static std::function<bool(std::FILE*)> Writing(const char* text) {
        return [text](std::FILE* file) { return std::fputs(text, file) >= 0; };
    }

  private:
    fs::path m_Root =
        fs::temp_directory_path() / ("file-write-" + std::to_string(std::random_device()()));
};

TEST_F(FileWriteTest, AReplacedFileHoldsTheNewTextAndNoTemporaryFileStays) {
    const std::string path = Path("log");
    std::ofstream(path) << "old";
    std::string reason;
    ASSERT_TRUE(ReplaceWholeFile(path, NewFileAccess::Everyone, Writing("new text"), &reason))
        << reason;
    EXPECT_EQ(Text(path), "new text");
    // The one entry left is the replaced file itself; a temporary file that stayed would make it
    // 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("")), fs::directory_iterator()), 1);
}

// The cases break different steps: one fails after half the text is in the stream, the other
// before the writer is called at all.
TEST_F(FileWriteTest, AFailedReplaceLeavesTheOldFile) {
    const std::string path = Path("log");
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<bool(std::FILE*)> write;
    };
    // The folder in the second case withstands the removal of a leftover file, so the exclusive
    // create finds the name taken and fails.
    const Case cases[] = {
        {"the writer fails", [] {},
         [](std::FILE* file) {
             std::fputs("half", file);
             return false;
         }},
        {"the temporary file cannot be made", [&] { fs::create_directory(TemporaryFileFor(path)); },
         Writing("new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path) << "old";
        // Runs just before the replace, since the obstacle must be there when the temporary file
        // is made.
        c.prepare();
        std::string reason;
        EXPECT_FALSE(ReplaceWholeFile(path, NewFileAccess::Everyone, c.write, &reason));
        // When the failing writer leaves errno at zero, the EIO fallback still supplies a text.
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(Text(path), "old");
        // Clears the blocking folder for the next round; where the name is already gone this does
        // nothing.
        fs::remove_all(TemporaryFileFor(path));
    }
}

#ifndef _WIN32

// A symbolic link at the temporary file's name is removed, not written through.
TEST_F(FileWriteTest, ALinkAtTheTemporaryNameIsNotFollowed) {
    const std::string target = Path("target");
    std::ofstream(target) << "untouched";
    const std::string path = Path("lcd");
    fs::create_symlink(target, TemporaryFileFor(path));
    std::string reason;
    // Unlinking the temporary name takes away the link and leaves its target; the exclusive create
    // then makes a plain file there, which is renamed to `path`.
    ASSERT_TRUE(ReplaceWholeFile(path, NewFileAccess::Everyone, Writing("new"), &reason)) << reason;
    EXPECT_EQ(Text(target), "untouched");
    EXPECT_EQ(Text(path), "new");
}

// The mode is set when the temporary file is created and the rename carries it over to the final
// name.
TEST_F(FileWriteTest, ANewFileOfTheOwnerOnlyIsPrivate) {
    const std::string path = Path("settings");
    std::string reason;
    ASSERT_TRUE(ReplaceWholeFile(path, NewFileAccess::OwnerOnly, Writing("x"), &reason)) << reason;
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileWriteTest, AFifoWithoutAReaderIsRefusedAtOnce) {
    const std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string reason;
    EXPECT_EQ(OpenOutputFile(fifo, &reason), nullptr);
    EXPECT_EQ(reason, "a FIFO that no program reads");

    // The reader must not wait either, as there is no writer yet. With it in place, the open that
    // was refused above succeeds.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::FILE* file = OpenOutputFile(fifo, &reason);
    ASSERT_NE(file, nullptr) << "a FIFO with a reader is a trace target";
    std::fputs("line\n", file);
    // The line sits in the stream's buffer until this flush; only then can the read below find its
    // 5 bytes.
    EXPECT_EQ(std::fflush(file), 0);
    char got[8] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 5);
    std::fclose(file);
    close(reader);
}

// This device takes the open and refuses the data. The fputs only fills the buffer, so the failure
// shows at the flush, which is where a writer has to look for it.
TEST_F(FileWriteTest, AFullDeviceOpensAndItsWritesFail) {
    std::string reason;
    std::FILE* file = OpenOutputFile("/dev/full", &reason);
    ASSERT_NE(file, nullptr) << reason;
    std::fputs("line\n", file);
    EXPECT_NE(std::fflush(file), 0);
    std::fclose(file);
}

// An empty name gives the path of the test folder itself, which exists but cannot be opened for
// writing.
TEST_F(FileWriteTest, AFolderIsNoOutputFile) {
    std::string reason;
    EXPECT_EQ(OpenOutputFile(Path(""), &reason), nullptr);
    EXPECT_EQ(reason, std::strerror(EISDIR));
}

#endif

}  // namespace
}  // namespace orv
