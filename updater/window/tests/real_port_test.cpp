// What only the window's real serial port shows, with the test playing the unit on a
// pseudo-terminal: why a port cannot be opened, the USB latency note from sysfs, and a hang-up
// seen by the port's own watcher followed by the unit's return at the same path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "serial/port_details.h"
#include "serial/serial_comm.h"
#include "updater/window/indicators.h"
#include "updater/window/tests/tembrik_pty_fixture.h"

namespace orv::test {
namespace {

using namespace tembrik_dlg;
namespace fs = std::filesystem;

// The three cases share one window: each attempt fails and leaves the port closed, so the next can
// pick another entry and click Connect again.
TEST_F(TembrikPtyTest, AnOpenErrorGivesItsReasonOnASecondLine) {
    const std::string link = PlugUnit();
    SerialComm other;  // another program holds the unit's port
    // `other` lives until the test ends, so the port stays held through the whole loop.
    ASSERT_EQ(other.Open(link, 57600, 0), 1);
    const std::string plain = WriteFile("plain", "x");
    const std::string missing = dir + "/gone";
    ports = {link, plain, missing};
    // Start-up tries entry 0 at 200 ms, here the held port. Letting that happen now keeps it out
    // of the loop; AutoConnect() would not do, as it asserts that the port opens.
    clock.Advance(200);
    struct {
        int entry;
        std::string path;
        std::string reason;
    } cases[] = {
        {0, link, "Busy: in use by another program."},
        {1, plain, "Not a serial device."},
        {2, missing, "No such device."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Drops the boxes of earlier attempts, so that the count of one below belongs to this case
        // alone.
        prompts.ClearRecords();
        ASSERT_TRUE(window_test::Pick(*window, kPortCombo, c.entry));
        ASSERT_TRUE(window_test::Click(*window, kConnectButton));
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(
            prompts.Messages()[0].text,
            c.path + " is not connected.\r\nTry to connect another serial port.\r\n" + c.reason);
        EXPECT_FALSE(window->PortOpen());
    }
}

// A USB adapter described from a fake sysfs tree whose latency timer stands at 16 ms; the line
// itself is the unit's pseudo-terminal.
TEST_F(TembrikPtyTest, ASlowUsbLatencyTimerIsLoggedOnceWhenThePortOpens) {
    const fs::path root = dir + "/fake";
    const fs::path usb = root / "sys/devices/usb1/1-2";
    fs::create_directories(root / "dev");
    fs::create_directories(usb / "1-2:1.0/ttyUSB0");
    fs::create_directories(root / "sys/class/tty/ttyUSB0");
    std::ofstream(root / "dev/ttyUSB0") << "";
    std::ofstream(usb / "idVendor") << "0403\n";
    std::ofstream(usb / "manufacturer") << "FTDI\n";
    std::ofstream(usb / "product") << "FT232R USB UART\n";
    std::ofstream(usb / "serial") << "A10K3B7Z\n";
    std::ofstream(usb / "1-2:1.0/ttyUSB0/latency_timer") << "16\n";
    // The latency_timer path in the expected note runs through this link to the file written
    // above.
    fs::create_directory_symlink(usb / "1-2:1.0/ttyUSB0", root / "sys/class/tty/ttyUSB0/device");
    const DeviceRoots roots{.dev = (root / "dev").string(), .sys = (root / "sys").string()};
    // Whatever name is asked for, the fake ttyUSB0 is described; only the path is put back, which
    // is why the tooltip starts with the pseudo-terminal's link.
    describe = [roots](const std::string& name) {
        PortDetails details = DescribePort("ttyUSB0", roots);
        details.path = name;
        return details;
    };
    // Start() hands `describe` over when it builds the window, so the one made in SetUp would not
    // use it.
    window.reset();
    Start();
    const std::string link = PlugUnit();
    AutoConnect();
    const std::string note =
        "USB latency timer 16 ms: polling and flashing are slower (each ms adds 16 s to a 1 MiB "
        "flash). Set it to 1 ms: echo 1 | sudo tee " +
        roots.sys + "/class/tty/ttyUSB0/device/latency_timer";
    EXPECT_EQ(Log(), "\r\n>> " + note);
    EXPECT_EQ(window->GetItemToolTip(kPortCombo, 0),
              link + "\nMaker: FTDI\nProduct: FT232R USB UART\nSerial number: A10K3B7Z\n" + note);
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip, window->GetItemToolTip(kPortCombo, 0));
    clock.Advance(3000);
    EXPECT_EQ(Log(), "\r\n>> " + note) << "said once";
}

TEST_F(TembrikPtyTest, AHungUpUnitComingBackAtItsPathIsConnectedAgainAndCarriesTheUpdate) {
    const std::string link = PlugUnit();
    AutoConnect();
    UnplugUnit();
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip,
              "unit was lost: it is connected again when it is back.");
    // OpenUnit rather than PlugUnit: the path is still in the port list, and PlugUnit would insert
    // it a second time.
    OpenUnit();
    // The wait runs on the manual clock, so the returned unit is not picked up until time is
    // advanced.
    clock.Advance(1000);
    ASSERT_TRUE(window->PortOpen());
    EXPECT_EQ(Log(), "\r\n>> Serial port " + link + " disconnected. \r\n>> Serial port " + link +
                         " connected again. ");
    window_test::ProcessEvents();
    EXPECT_TRUE(prompts.Messages().empty());

    SelectFile(WriteFile("acu.hex", VersionRecord(1, 300) + DataRecords(16) + EndRecord()));
    ASSERT_TRUE(window_test::Click(window->Page(), software_update::kProgramUpdateButton));
    // Read from the new pseudo-terminal, so the bytes prove that the new line is in use. Between
    // 10 02 and 10 03, the bytes 04 09 52 09 01 add up to 69 hex, and 97 brings the sum to 100
    // hex, a low byte of zero.
    EXPECT_EQ(ReadFromLine(10),
              (Bytes{0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03}));
}

}  // namespace
}  // namespace orv::test
