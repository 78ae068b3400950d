// What the updater remembers between runs: each test runs the window, closes it, and starts it
// again on the same settings folder (a temporary XDG_CONFIG_HOME), as a restart of the program.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/settings_store.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace tembrik_dlg;
using software_update::kFileList;
using software_update::kStatusLog;

class TembrikSettingsTest : public TembrikWindowTest {
  protected:
    void SetUp() override {
        TembrikWindowTest::SetUp();
        const char* old = getenv("XDG_CONFIG_HOME");
        m_OldConfigHome = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        Restart();
    }
    void TearDown() override {
        window.reset();
        store.reset();
        if (m_OldConfigHome) {
            setenv("XDG_CONFIG_HOME", m_OldConfigHome->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        TembrikWindowTest::TearDown();
    }

    // The program ends and starts again: a new window on the settings as the last run left them.
    void Restart() {
        window.reset();
        store = OpenUserSettings("tembrik");
        settings = store.get();
        Start();
    }
    std::string SettingsFileText() {
        std::ifstream in(dir + "/config/tembrik/settings", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> FileList() {
        std::vector<std::string> entries;
        for (int i = 0; i < window->Page().GetCount(kFileList); ++i) {
            entries.push_back(window->Page().GetItemText(kFileList, i));
        }
        return entries;
    }
    std::string ValidHex(const std::string& name) {
        return WriteFile(name, VersionRecord(1, 0x0300) + DataRecords(64) + EndRecord());
    }

    // A device behind every listed port: each of them opens.
    void PlugAllPorts() {
        for (const std::string& port : ports) {
            PlugDevice(port);
        }
    }

    std::unique_ptr<SettingsStore> store;

  private:
    std::optional<std::string> m_OldConfigHome;
};

// A USB adapter is known again by its by-id link under another ttyUSB number.
PortDetails UsbAdapters(const std::string& name) {
    PortDetails details;
    details.path = name;
    if (name == "/dev/ttyUSB0" || name == "/dev/ttyUSB3") {
        details.byIdPath = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    }
    return details;
}

TEST_F(TembrikSettingsTest, TheLastPortIsPickedAgainByItsStableIdentity) {
    describe = UsbAdapters;
    ports = {"/dev/ttyS0", "/dev/ttyUSB0"};
    PlugAllPorts();
    Restart();
    AutoConnect();                                             // entry 0, as always
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // Disconnect
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window->PortOpen());
    EXPECT_NE(SettingsFileText().find(
                  "\nport=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n"),
              std::string::npos)
        << SettingsFileText();

    // Next run: the adapter came back as ttyUSB3, and entry 0 cannot be opened.
    ports = {"/dev/ttyS0", "/dev/ttyUSB1", "/dev/ttyUSB3"};
    devices.clear();
    Restart();
    clock.Advance(200);
    EXPECT_FALSE(window->PortOpen());
    EXPECT_EQ(line->opened, std::vector<std::string>{"/dev/ttyS0"}) << "entry 0 is tried first";
    EXPECT_EQ(window->GetCurSel(kPortCombo), 2);
    EXPECT_TRUE(prompts.Messages().empty());
    PlugDevice("/dev/ttyUSB3");
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_EQ(line->opened.back(), "/dev/ttyUSB3");
}

TEST_F(TembrikSettingsTest, EntryZeroIsStillConnectedByItselfWhenItOpens) {
    ports = {"/dev/ttyS0", "/dev/ttyS1"};
    PlugAllPorts();
    Restart();
    AutoConnect();
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));

    Restart();
    AutoConnect();
    EXPECT_EQ(line->opened, std::vector<std::string>{"/dev/ttyS0"});
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0);
}

TEST_F(TembrikSettingsTest, RecentHexFilesAreOfferedNewestFirst) {
    const std::string a = ValidHex("a.hex");
    const std::string b = ValidHex("b.hex");
    const std::string broken = WriteFile("broken.hex", ":0100000000FE\r\n");  // bad checksum
    // No flash image: no byte of either is a record.
    const std::string binary = WriteFile("random.bin", std::string("\x7F"
                                                                   "ELF\x02\x01\0\xFF\r\n",
                                                                   10));
    const std::string empty = WriteFile("empty.hex", "");
    SelectFile(a);
    SelectFile(b);
    SelectFile(broken);
    SelectFile(binary);
    SelectFile(empty);
    SelectFile(a);

    Restart();
    EXPECT_EQ(FileList(), (std::vector<std::string>{a, b}))
        << "each once, only those that loaded as flash images";
    EXPECT_EQ(window->Page().GetCurSel(kFileList), -1);
    EXPECT_EQ(window->Image().size, 0) << "nothing is loaded until the operator picks a file";
    // The open-file dialog starts where the newest file is.
    prompts.QueueFile(std::nullopt);
    ASSERT_TRUE(window_test::Click(window->Page(), software_update::kSelectFileButton));
    ASSERT_FALSE(prompts.OpenFolders().empty());
    EXPECT_EQ(prompts.OpenFolders().back(), dir);
    // Picking a remembered file loads it.
    ASSERT_TRUE(window_test::Pick(window->Page(), kFileList, 1));
    EXPECT_EQ(window->Image().size, 64);
    EXPECT_NE(Log().find(b), std::string::npos);
    // With ORV_SCREENSHOT_DIR set, the window after the pick is written there as
    // tembrik-recent-file.png.
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        window->ShowWindow(true);
        clock.Advance(100);  // the target indicators
        window_test::ProcessEvents();
        const std::string shot = std::string(directory) + "/tembrik-recent-file.png";
        EXPECT_TRUE(window_test::SaveImage(*window, shot)) << shot;
    }

    // A file that is gone is no longer offered; ten at most are kept.
    std::filesystem::remove(a);
    for (int i = 0; i < 11; ++i) {
        SelectFile(ValidHex("f" + std::to_string(i) + ".hex"));
    }
    Restart();
    std::vector<std::string> expected;
    for (int i = 10; i >= 1; --i) {
        expected.push_back(dir + "/f" + std::to_string(i) + ".hex");
    }
    EXPECT_EQ(FileList(), expected);
}

// A file named on the command line relative to the working folder is remembered by its full
// path, so that a run started elsewhere finds it.
TEST_F(TembrikSettingsTest, AFileNamedRelativeToTheWorkingFolderIsRememberedInFull) {
    const std::string path = ValidHex("relative.hex");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    window->LoadHexPath("relative.hex");
    std::filesystem::current_path(before);
    EXPECT_EQ(window->Image().size, 64);
    Restart();
    EXPECT_EQ(FileList(), std::vector<std::string>{path});
}

TEST_F(TembrikSettingsTest, TheWindowComesBackWhereItWasClosed) {
    window->ShowWindow(true);
    ASSERT_TRUE(window->MoveWindowTo({37, 23}));
    window_test::PressCloseButton(*window);
    Restart();
    EXPECT_EQ(window->WindowPosition(), (Point{37, 23}));
    window->ShowWindow(true);
    window_test::ProcessEvents();
    EXPECT_EQ(window->WindowPosition(), (Point{37, 23})) << "shown where it was, not centred";
}

TEST_F(TembrikSettingsTest, APlaceNoLongerOnAScreenIsNotTaken) {
    const Point start = window->WindowPosition();
    ASSERT_TRUE(store->Set("window", "30000,30000"));
    Restart();
    EXPECT_EQ(window->WindowPosition(), start);
}

// Whatever stands in the settings file, the updater starts as with none, without a word, and
// writes a sound file again.
TEST_F(TembrikSettingsTest, ADamagedSettingsFileGivesDefaultsSilently) {
    const std::string path = dir + "/config/tembrik/settings";
    const std::string damaged[] = {
        std::string("\x00\x01\x02\xff\xfe garbage", 14),
        "port=/dev/ttyUSB0",  // cut off
        "window=99999999999999999999,1\n",
        std::string(2 << 20, 'x'),
    };
    ValidHex("a.hex");
    for (const std::string& bytes : damaged) {
        std::filesystem::create_directories(dir + "/config/tembrik");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        ports = {"/dev/ttyS0", "/dev/ttyUSB0"};
        Restart();
        clock.Advance(200);  // nothing behind the ports: entry 0 fails to open
        EXPECT_EQ(window->GetCurSel(kPortCombo), -1);
        EXPECT_TRUE(FileList().empty());
        EXPECT_TRUE(prompts.Messages().empty());
        EXPECT_EQ(window->Page().GetText(kStatusLog), "");
    }
    PlugDevice("/dev/ttyS0");
    clock.Advance(1000);
    ASSERT_TRUE(window->PortOpen());
    EXPECT_EQ(SettingsFileText(), "# Settings, one name=value a line\nport=/dev/ttyS0\n");
}

}  // namespace
}  // namespace orv::test
