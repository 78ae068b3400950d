// Short names, the system's devices and their tooltips from a fake /dev and /sys tree, and the
// identity that tells a device node made again from the one that was lost.
#include "serial/port_details.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

// A name without a slash comes back unchanged; otherwise what follows the last slash is kept, so
// "./o" gives "o".
TEST(ShortPortName, IsTheLastPathComponent) {
    const std::pair<const char*, const char*> cases[] = {
        {"ttyUSB0", "ttyUSB0"},
        {"/dev/ttyACM1", "ttyACM1"},
        {"/tmp/sim/acu-link", "acu-link"},
        {"/dev/serial/by-id/usb-Maker_Adapter_A1-if00-port0", "usb-Maker_Adapter_A1-if00-port0"},
        {"./o", "o"},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(ShortPortName(name), expected) << name;
    }
}

// A temporary system: /dev with a USB adapter (FTDI, with its by-id link), a USB modem, two
// UARTs of which one has hardware, a pseudo-terminal and a non-serial node; /sys laid out as
// the kernel does it.
class FakeSystem : public ::testing::Test {
  protected:
    // Builds the whole tree anew for each test, so a test may rewrite or remove nodes without
    // affecting the next.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orv-ports-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so it needs a writable buffer and
        // root may be taken from pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        roots = {.dev = (root / "dev").string(), .sys = (root / "sys").string()};
        // Empty regular files stand in for the device nodes, so no privileges are needed; "pts/3"
        // works because Write creates the parent folder.
        for (const char* node : {"ttyUSB0", "ttyACM0", "ttyS0", "ttyS1", "null", "pts/3"}) {
            Write(root / "dev" / node, "");
        }
        // The adapter's strings lie two levels above the directory that ttyUSB0's class link
        // points at, while latency_timer lies in that directory itself.
        const fs::path usb = root / "sys/devices/pci0000:00/usb1/1-2";
        Write(usb / "idVendor", "0403\n");
        Write(usb / "manufacturer", "FTDI\n");
        Write(usb / "product", "FT232R USB UART\n");
        Write(usb / "serial", "A10K3B7Z\n");
        Write(usb / "1-2:1.0/ttyUSB0/latency_timer", "16\n");
        // The modem has no manufacturer, serial or latency_timer file, which lets a test see those
        // parts left out.
        const fs::path modem = root / "sys/devices/pci0000:00/usb1/1-3";
        Write(modem / "idVendor", "2341\n");
        Write(modem / "product", "Modem\n");
        fs::create_directories(modem / "1-3:1.0");
        const fs::path uart = root / "sys/devices/platform/serial8250";
        fs::create_directories(uart);
        Write(root / "sys/class/tty/ttyS0/type", "4\n");  // a 16550A answers
        Write(root / "sys/class/tty/ttyS1/type", "0\n");  // nothing behind it
        Link(root / "sys/class/tty/ttyUSB0/device", usb / "1-2:1.0/ttyUSB0");
        Link(root / "sys/class/tty/ttyACM0/device", modem / "1-3:1.0");
        Link(root / "sys/class/tty/ttyS0/device", uart);
        Link(root / "sys/class/tty/ttyS1/device", uart);
        // A relative target is resolved from the link's own folder: from dev/serial/by-id, two
        // levels up is dev, which gives dev/ttyUSB0.
        Link(root / "dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3B7Z-if00-port0",
             "../../ttyUSB0");
        Link(root / "link-to-pts", root / "dev/pts/3");
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    void TearDown() override { fs::remove_all(root); }

    // Replaces the content if the file exists. The temporary stream closes at the end of its
    // statement, so the text is on file before the code under test reads it.
    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Takes the link first and the target second, the reverse of create_symlink.
    static void Link(const fs::path& link, const fs::path& target) {
        fs::create_directories(link.parent_path());
        fs::create_symlink(target, link);
    }

    fs::path root;
    DeviceRoots roots;
};

TEST_F(FakeSystem, ListsUsbAdaptersModemsAndUartsWithHardware) {
    // The expected order is USB adapter, modem, UART, which is not alphabetical. ttyS1 drops out
    // because its type is 0, and null and pts/3 are not listed at all.
    EXPECT_EQ(SystemSerialPortsUnder(roots),
              (std::vector<std::string>{"ttyUSB0", "ttyACM0", "ttyS0"}));
}

TEST_F(FakeSystem, DescribesAUsbAdapterFromSysfs) {
    const PortDetails usb = DescribePort("ttyUSB0", roots);
    EXPECT_EQ(usb.path, roots.dev + "/ttyUSB0");
    // Stays empty because the node is a plain entry and not a symbolic link.
    EXPECT_EQ(usb.linkTarget, "");
    EXPECT_EQ(usb.maker, "FTDI");
    EXPECT_EQ(usb.product, "FT232R USB UART");
    EXPECT_EQ(usb.serialNumber, "A10K3B7Z");
    EXPECT_EQ(usb.byIdPath,
              roots.dev + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A10K3B7Z-if00-port0");
    EXPECT_EQ(usb.latencyTimerMs, 16);
    // The latency note counts one second for each millisecond, so a timer of 16 gives 16 s. The
    // command it ends with names the file through the class link, under the same sys root.
    EXPECT_EQ(PortToolTip(usb),
              roots.dev +
                  "/ttyUSB0\nMaker: FTDI\nProduct: FT232R USB UART\n"
                  "Serial number: A10K3B7Z\n"
                  "USB latency timer 16 ms: polling and flashing are slower (each ms adds "
                  "16 s to a 1 MiB flash). Set it to 1 ms: echo 1 | sudo tee " +
                  roots.sys + "/class/tty/ttyUSB0/device/latency_timer");

    // The same adapter by its stable link: the same device, reached through the link.
    const PortDetails byId = DescribePort(usb.byIdPath, roots);
    EXPECT_EQ(byId.product, "FT232R USB UART");
    // Compared with the canonical path, since the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(byId.linkTarget, fs::canonical(root / "dev/ttyUSB0").string());
}

TEST_F(FakeSystem, DescribesOtherPortsByTheirPathOnly) {
    const PortDetails modem = DescribePort("ttyACM0", roots);
    EXPECT_EQ(PortToolTip(modem), roots.dev + "/ttyACM0\nProduct: Modem");
    EXPECT_EQ(LatencyNote(modem), "");

    EXPECT_EQ(PortToolTip(DescribePort("ttyS0", roots)), roots.dev + "/ttyS0");
    // ttyS7 has neither a node nor a sysfs entry, yet it still gets its path as tooltip.
    EXPECT_EQ(PortToolTip(DescribePort("ttyS7", roots)), roots.dev + "/ttyS7");

    const std::string link = (root / "link-to-pts").string();
    EXPECT_EQ(PortToolTip(DescribePort(link, roots)),
              link + " -> " + fs::canonical(root / "dev/pts/3").string());
}

TEST_F(FakeSystem, LatencyOfOneMillisecondNeedsNoNote) {
    // This is the file that the class link leads to, overwritten before DescribePort reads it: the
    // note seen at 16 ms must vanish at 1 ms.
    Write(root / "sys/devices/pci0000:00/usb1/1-2/1-2:1.0/ttyUSB0/latency_timer", "1\n");
    const PortDetails usb = DescribePort("ttyUSB0", roots);
    EXPECT_EQ(usb.latencyTimerMs, 1);
    EXPECT_EQ(LatencyNote(usb), "");
}

TEST_F(FakeSystem, ANodeMadeAgainHasAnotherIdentity) {
    const std::string node = (root / "dev/ttyUSB0").string();
    const std::string before = DeviceIdentity(node);
    EXPECT_FALSE(before.empty());
    // Asking twice without a change must give the same answer, or an untouched node would look
    // like a new one.
    EXPECT_EQ(DeviceIdentity(node), before);
    fs::remove(node);
    EXPECT_EQ(DeviceIdentity(node), "");
    // An existing file is moved here instead of a new one being created: the two files existed
    // side by side and so have different inode numbers, whereas a new file could be given the
    // number just freed.
    fs::rename(root / "dev/ttyACM0", node);  // another node under the same name
    EXPECT_NE(DeviceIdentity(node), "");
    EXPECT_NE(DeviceIdentity(node), before);
}

}  // namespace
}  // namespace orv
