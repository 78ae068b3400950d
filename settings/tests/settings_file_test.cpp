#include "settings/settings_file.h"
#include "settings/settings_text.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/recent_files.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/settings-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The orvanel folder is not made here, which lets a test see Save create it.
        path = dir + "/orvanel/settings";
    }
    void TearDown() override { fs::remove_all(dir); }

    void Plant(const std::string& bytes) {
        fs::create_directories(dir + "/orvanel");
        // The stream is a temporary: it truncates the old file, and is flushed and closed when the
        // statement ends, before anything loads the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string FileText() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
    std::string path;
};

// Restores an environment variable when the test ends.
class EnvGuard {
  public:
    // The value is copied because the pointer from getenv may not survive a later setenv.
    explicit EnvGuard(const char* name) : m_Name(name) {
        const char* value = getenv(name);
        // Kept apart from the value, since a variable that is unset and one set to an empty string
        // must be restored differently.
        m_Had = value != nullptr;
        m_Value = m_Had ? value : "";
    }
    ~EnvGuard() {
        if (m_Had) {
            setenv(m_Name, m_Value.c_str(), 1);
        } else {
            unsetenv(m_Name);
        }
    }
    void Set(const char* value) {
        if (value != nullptr) {
            setenv(m_Name, value, 1);
        } else {
            unsetenv(m_Name);
        }
    }

  private:
    // Not copied: the name must outlive the guard, as a string literal does.
    const char* m_Name;
    bool m_Had;
    std::string m_Value;
};

TEST_F(SettingsFileTest, SavedValuesAreThereForTheNextRun) {
    const SettingsValues values = {{"port", "/dev/serial/by-id/usb-x-if00-port0"},
                                   {"window", "120,80"}};
    ASSERT_TRUE(SettingsFile(path).Save(values));  // creates the missing folder
    EXPECT_EQ(SettingsFile(path).Load(), values);
    EXPECT_EQ(FileText(),
              "# Settings, one name=value a line\n"
              "port=/dev/serial/by-id/usb-x-if00-port0\n"
              "window=120,80\n");
    // Nothing of the temporary file is left.
    EXPECT_FALSE(fs::exists(SettingsFile(path).TemporaryPath()));
}

TEST_F(SettingsFileTest, MissingFileGivesNothing) {
    EXPECT_TRUE(SettingsFile(path).Load().empty());
}

TEST_F(SettingsFileTest, DamagedFileGivesWhatIsLeftOfIt) {
    const struct {
        const char* what;
        std::string bytes;
        SettingsValues expected;
    } cases[] = {
        {"garbage", "ajsdh&%$ 2l3k4j\n", {}},
        {"binary bytes",
         std::string("\x7f"
                     "ELF\x02\x01\x01\x00\x00\x00\n",
                     11),
         {}},
        {"cut off mid-line", "port=/dev/ttyUSB0\nwindow=1", {{"port", "/dev/ttyUSB0"}}},
        {"an absurdly long value",
         "port=" + std::string(100000, 'a') + "\nwindow=1,2\n",
         {{"window", "1,2"}}},
        {"a huge file",
         "port=/dev/ttyS0\n" + std::string(kMaxSettingsFileBytes + 10, '#') + "\n",
         {}},
        {"saved by a text editor",
         "\xEF\xBB\xBFport=/dev/ttyS0\r\nwindow=1,2\r\n",
         {{"port", "/dev/ttyS0"}, {"window", "1,2"}}},
    };
    for (const auto& c : cases) {
        Plant(c.bytes);
        EXPECT_EQ(SettingsFile(path).Load(), c.expected) << c.what;
    }
}

TEST_F(SettingsFileTest, SomethingElseInThePlaceOfTheFileGivesNothing) {
    fs::create_directories(path);  // a folder
    EXPECT_TRUE(SettingsFile(path).Load().empty());
    // Frees the name for the FIFO; the folder is empty, so a plain remove is enough.
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);  // a FIFO nobody writes to: must not block
    EXPECT_TRUE(SettingsFile(path).Load().empty());
}

// The temporary file cannot be made (here a folder stands in its place): the save fails and the
// file that was there is as it was.
TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFile) {
    SettingsFile file(path);
    ASSERT_TRUE(file.Save({{"port", "/dev/ttyS0"}}));
    const std::string before = FileText();
    fs::create_directories(file.TemporaryPath());
    EXPECT_FALSE(file.Save({{"port", "/dev/ttyUSB7"}}));
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(file.Load(), (SettingsValues{{"port", "/dev/ttyS0"}}));
}

// A leftover temporary file of a crashed run with the same process id is replaced.
TEST_F(SettingsFileTest, LeftoverTemporaryFileIsReplaced) {
    SettingsFile file(path);
    fs::create_directories(dir + "/orvanel");
    // Closed at the end of the statement, so the leftover is on disk before Save meets it.
    std::ofstream(file.TemporaryPath()) << "half writ";
    ASSERT_TRUE(file.Save({{"port", "COM1"}}));
    EXPECT_EQ(file.Load(), (SettingsValues{{"port", "COM1"}}));
}

// Two instances of one program on one file: each writes only what it changed, into what the
// file holds at that moment.
TEST_F(SettingsFileTest, TwoStoresOnOneFileKeepEachOthersValues) {
    Plant("port=/dev/ttyS0\nwindow=1,1\n");
    SettingsStore first(std::make_unique<SettingsFile>(path));
    SettingsStore second(std::make_unique<SettingsFile>(path));
    ASSERT_TRUE(first.Set("port", "/dev/ttyUSB1"));
    ASSERT_TRUE(second.Set("window", "300,40"));  // second still holds the old port
    ASSERT_TRUE(second.Set("monitor", "5,6"));
    ASSERT_TRUE(first.Set("monitor", ""));  // a removal is a change too
    EXPECT_EQ(SettingsFile(path).Load(),
              (SettingsValues{{"port", "/dev/ttyUSB1"}, {"window", "300,40"}}));
    EXPECT_EQ(second.Get("port"), "/dev/ttyUSB1");  // what the file held at its last write
}

// Each instance adds a recent file: the list holds both, the newest first.
TEST_F(SettingsFileTest, TwoStoresOnOneFileBothAddARecentFile) {
    SettingsStore first(std::make_unique<SettingsFile>(path));
    SettingsStore second(std::make_unique<SettingsFile>(path));
    const auto exists = [](const std::string&) { return true; };
    AddRecentFile(first, "recent-hex", "/a.hex", exists);
    AddRecentFile(second, "recent-hex", "/b.hex", exists);
    EXPECT_EQ(
        RecentFiles(SettingsStore(std::make_unique<SettingsFile>(path)), "recent-hex", exists),
        (std::vector<std::string>{"/b.hex", "/a.hex"}));
}

// Two instances changing values at the same time: no change is lost.
TEST_F(SettingsFileTest, ChangesAtTheSameTimeAreAllKept) {
    constexpr int kChangesEach = 40;
    const auto changes = [this](const std::string& prefix) {
        SettingsStore store(std::make_unique<SettingsFile>(path));
        for (int i = 0; i < kChangesEach; ++i) {
            std::string name = prefix;
            name += std::to_string(i);
            store.Set(name, "x");
        }
    };
    std::thread first(changes, "a");
    std::thread second(changes, "b");
    first.join();
    second.join();
    EXPECT_EQ(SettingsFile(path).Load().size(), 2u * kChangesEach);
}

TEST(SettingsFilePath, FromTheEnvironment) {
    EnvGuard xdg("XDG_CONFIG_HOME");
    EnvGuard home("HOME");
    // An empty or relative XDG_CONFIG_HOME counts as unset and HOME is used. Without an absolute
    // HOME either, the path is empty.
    const struct {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/x/config", "/home/op", "/x/config/tembrik/settings"},
        {nullptr, "/home/op", "/home/op/.config/tembrik/settings"},
        {"", "/home/op", "/home/op/.config/tembrik/settings"},
        {"relative/dir", "/home/op", "/home/op/.config/tembrik/settings"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(UserSettingsFilePath("tembrik"), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(SettingsFileTest, UserSettingsPersistAcrossRuns) {
    EnvGuard xdg("XDG_CONFIG_HOME");
    // With this folder as the configuration home, the settings of "orvanel" land exactly at the
    // fixture's `path`, which the last check relies on.
    xdg.Set(dir.c_str());
    OpenUserSettings("orvanel")->Set("port", "/dev/ttyACM0");
    EXPECT_EQ(OpenUserSettings("orvanel")->Get("port"), "/dev/ttyACM0");
    EXPECT_EQ(OpenUserSettings("tembrik")->Get("port"), std::nullopt);  // each program its own
    EXPECT_TRUE(fs::is_regular_file(path));
}

}  // namespace
}  // namespace orv
