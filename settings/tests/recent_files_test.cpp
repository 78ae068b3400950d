/*
 * Checks the list of recent files, which lives in a settings store under numbered names such as
 * recent-hex.1, newest first. The fixture stands a set of paths in for the disk, so a test makes a
 * file vanish by erasing it from the set. One test at the end runs the real existence check
 * against the file system.
 */
#include "settings/recent_files.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <set>
#include <string>

namespace orv {
namespace {

class RecentFilesTest : public ::testing::Test {
  protected:
    SettingsStore store{nullptr};
    std::set<std::string> files;  // the files that exist
    // Looks the path up at call time, so a later change to `files` shows in the next call.
    FileExistsFn exists = [this](const std::string& path) { return files.count(path) > 0; };

    void Add(const std::string& path) {
        files.insert(path);
        AddRecentFile(store, "recent-hex", path, exists);
    }
    std::vector<std::string> List() { return RecentFiles(store, "recent-hex", exists); }
};

TEST_F(RecentFilesTest, NewestFirstEachOnce) {
    Add("/a.hex");
    Add("/b.hex");
    Add("/c.hex");
    Add("/a.hex");
    EXPECT_EQ(List(), (std::vector<std::string>{"/a.hex", "/c.hex", "/b.hex"}));
}

TEST_F(RecentFilesTest, TenAtMost) {
    for (int i = 1; i <= 12; ++i) {
        Add("/f" + std::to_string(i) + ".hex");
    }
    const std::vector<std::string> expected = {"/f12.hex", "/f11.hex", "/f10.hex", "/f9.hex",
                                               "/f8.hex",  "/f7.hex",  "/f6.hex",  "/f5.hex",
                                               "/f4.hex",  "/f3.hex"};
    EXPECT_EQ(List(), expected);
    // The store itself is trimmed too, not just the list that is read back.
    EXPECT_EQ(store.Get("recent-hex.11"), std::nullopt);
}

TEST_F(RecentFilesTest, FilesThatAreGoneAreDropped) {
    Add("/a.hex");
    Add("/b.hex");
    Add("/c.hex");
    // The stored order is c, b, a here; reading skips b.
    files.erase("/b.hex");
    EXPECT_EQ(List(), (std::vector<std::string>{"/c.hex", "/a.hex"}));
    Add("/d.hex");  // the stored list closes the gap
    // With d in front and b dropped, a is third; had b kept its entry, a would be fourth.
    EXPECT_EQ(store.Get("recent-hex.3"), "/a.hex");
    EXPECT_EQ(store.Get("recent-hex.4"), std::nullopt);
}

// Entries someone else wrote: gaps, duplicates, numbers beyond ten, empty paths.
TEST_F(RecentFilesTest, HandEditedEntriesAreReadSoundly) {
    files = {"/a.hex", "/b.hex", "/c.hex"};
    // Only 2, 5 and 6 count, and 6 repeats the path of 2. /c.hex exists, so it is missing from the
    // result only because of its entry names.
    store.SetAll({{"recent-hex.2", "/a.hex"},
                  {"recent-hex.5", "/b.hex"},
                  {"recent-hex.6", "/a.hex"},
                  {"recent-hex.11", "/c.hex"},
                  {"recent-hex.0", "/c.hex"},
                  {"recent-hex.x", "/c.hex"}});
    EXPECT_EQ(List(), (std::vector<std::string>{"/a.hex", "/b.hex"}));
}

TEST_F(RecentFilesTest, PathsAStoreCannotKeepAreNotRemembered) {
    Add("/a.hex");
    Add("/new\nline.hex");
    EXPECT_EQ(List(), (std::vector<std::string>{"/a.hex"}));
}

TEST(RecentFilesOnDisk, OnlyRegularFilesExist) {
    char path[] = "/tmp/recent-file-XXXXXX";
    // mkstemp writes the final name into `path`, which therefore has to be a writable array.
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_TRUE(RegularFileExists(path));
    unlink(path);
    EXPECT_FALSE(RegularFileExists(path));
    EXPECT_FALSE(RegularFileExists("/"));
    EXPECT_FALSE(RegularFileExists("/no/such/file.hex"));
    EXPECT_FALSE(RegularFileExists(""));
}

}  // namespace
}  // namespace orv
