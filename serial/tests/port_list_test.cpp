/*
 * Checks how the list of serial ports is put together from the TVRO_SERIAL_PORTS variable and the
 * system's own devices, and how port names become paths and are ordered. The fixture's tests go
 * through the real environment and the devices of the machine they run on, so they compare against
 * SystemSerialPorts instead of fixed names. The remaining tests pass their input directly and do
 * not depend on the machine.
 */
#include "serial/port_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "serial/serial_port.h"

namespace orv {
namespace {

class PortListTest : public ::testing::Test {
  protected:
    // The environment belongs to the whole process, so a value left set would reach the tests that
    // run later.
    void TearDown() override { unsetenv("TVRO_SERIAL_PORTS"); }
};

TEST_F(PortListTest, ListsTheVariablesEntriesFirstInOrder) {
    // Split at the colons this gives six fields, three of them empty (the first, the third and the
    // last); the empty ones must not show up as ports.
    setenv("TVRO_SERIAL_PORTS", ":/tmp/acu-sim-a::ttyTVRO7:/tmp/acu-sim-b:", 1);
    const std::vector<std::string> ports = ListSerialPorts();
    ASSERT_GE(ports.size(), 3u);
    EXPECT_EQ(ports[0], "/tmp/acu-sim-a");
    EXPECT_EQ(ports[1], "ttyTVRO7");
    EXPECT_EQ(ports[2], "/tmp/acu-sim-b");
    const std::vector<std::string> system = SystemSerialPorts();
    EXPECT_EQ(std::vector<std::string>(ports.begin() + 3, ports.end()), system);
}

TEST_F(PortListTest, ListsEachDeviceOnce) {
    // The same device by name and by path, twice in the variable, and a system device again.
    std::string value = "ttyTVRO7:/tmp/acu-sim-a:/dev/ttyTVRO7:/tmp/acu-sim-a";
    const std::vector<std::string> system = SystemSerialPorts();
    if (!system.empty()) {
        value += ":" + system.front();
    }
    setenv("TVRO_SERIAL_PORTS", value.c_str(), 1);

    const std::vector<std::string> ports = ListSerialPorts();
    ASSERT_GE(ports.size(), 2u);
    EXPECT_EQ(ports[0], "ttyTVRO7");
    EXPECT_EQ(ports[1], "/tmp/acu-sim-a");
    std::set<std::string> paths;
    for (const std::string& port : ports) {
        // Comparing paths instead of names makes "ttyTVRO7" and "/dev/ttyTVRO7" count as one
        // device.
        EXPECT_TRUE(paths.insert(DevicePathFor(port)).second) << port;
    }
    // The system device repeated in the variable moves forward but adds nothing: with 4 system
    // devices the variable gives 3 entries and the system the other 3, which is 2 + 4.
    EXPECT_EQ(ports.size(), 2 + system.size());
}

TEST_F(PortListTest, WithoutTheVariableListsTheSystemDevices) {
    unsetenv("TVRO_SERIAL_PORTS");
    const std::vector<std::string> ports = ListSerialPorts();
    EXPECT_EQ(ports, SystemSerialPorts());
    for (const std::string& port : ports) {
        EXPECT_EQ(port.rfind("tty", 0), 0u) << port;
    }
}

TEST(MergePortLists, PutsTheVariablesEntriesBeforeTheSystemsDevicesEachDeviceOnce) {
    const std::vector<std::string> system = {"ttyUSB0", "ttyS0"};
    EXPECT_EQ(MergePortLists(nullptr, system), system);
    EXPECT_EQ(MergePortLists("", system), system);
    // The spelling met first is kept: "/dev/ttyS0" from the variable displaces the system's
    // "ttyS0", and "ttyX" the later "/dev/ttyX".
    EXPECT_EQ(MergePortLists(":/tmp/sim-a::/dev/ttyS0:ttyX:/tmp/sim-a:/dev/ttyX:", system),
              (std::vector<std::string>{"/tmp/sim-a", "/dev/ttyS0", "ttyX", "ttyUSB0"}));
}

TEST(MergePortLists, ANetworkPortKeepsTheColonBeforeItsPortNumber) {
    // The Linux separator is the colon; the Windows one (;) splits the same way.
    const std::string sep(1, kPortListSeparator);
    // The last entry has no port number and is still listed as it stands.
    const std::string listed = "rfc2217://127.0.0.1:7321" + sep + "/tmp/sim" + sep +
                               "socket://[::1]:7322" + sep + "socket://vessel:4001" + sep +
                               "rfc2217://broken";
    EXPECT_EQ(
        MergePortLists(listed.c_str(), {}),
        (std::vector<std::string>{"rfc2217://127.0.0.1:7321", "/tmp/sim", "socket://[::1]:7322",
                                  "socket://vessel:4001", "rfc2217://broken"}));
}

TEST(DevicePathFor, ANameWithoutSlashIsADeviceUnderDev) {
    EXPECT_EQ(DevicePathFor("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(DevicePathFor("/dev/pts/4"), "/dev/pts/4");
    EXPECT_EQ(DevicePathFor("./acu-link"), "./acu-link");
}

struct OrderCase {
    const char* a;
    const char* b;
    bool less;
};

TEST(NaturalLess, ComparesDigitRunsAsNumbers) {
    // As text "ttyS10" would come before "ttyS2"; as numbers 2 is less than 10. Equal numbers
    // still get a fixed order, the one with the leading zero first, and equal names are not less
    // either way.
    const OrderCase cases[] = {
        {"ttyS2", "ttyS10", true},    {"ttyS10", "ttyS2", false}, {"ttyS3", "ttyS3", false},
        {"ttyS", "ttyS0", true},      {"ttyS0", "ttyS", false},   {"ttyUSB9", "ttyUSB10", true},
        {"ttyS1", "ttyS01", false},   {"ttyS01", "ttyS1", true},  {"tty1a", "tty1b", true},
        {"ttyS100", "ttyS99", false}, {"ttyACM0", "ttyS0", true},
    };
    for (const OrderCase& c : cases) {
        EXPECT_EQ(NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
    }
}

}  // namespace
}  // namespace orv
