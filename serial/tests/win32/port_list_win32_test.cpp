// The port list of the Windows build: the registry key HARDWARE\DEVICEMAP\SERIALCOMM, after the
// entries of TVRO_SERIAL_PORTS (separated by ';'). scripts/test-windows.sh puts COM ports into
// the Wine prefix's key and passes the key's values in enumeration order, as reg.exe lists them,
// in ORV_EXPECTED_PORTS (';'-separated).
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "serial/port_list.h"
#include "serial/serial_port.h"

namespace orv {
namespace {

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

class WindowsPortListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* expected = std::getenv("ORV_EXPECTED_PORTS");
        ASSERT_NE(expected, nullptr)
            << "ORV_EXPECTED_PORTS is not set: run scripts/test-windows.sh";
        m_Expected = Split(expected);
        _putenv_s("TVRO_SERIAL_PORTS", "");
    }
    void TearDown() override { _putenv_s("TVRO_SERIAL_PORTS", ""); }

    std::vector<std::string> m_Expected;
};

TEST_F(WindowsPortListTest, ListsTheRegistryValuesInEnumerationOrder) {
    EXPECT_EQ(SystemSerialPorts(), m_Expected);
    EXPECT_EQ(ListSerialPorts(), m_Expected);
}

TEST_F(WindowsPortListTest, ListsTheVariablesEntriesFirstSeparatedBySemicolons) {
    ASSERT_GE(m_Expected.size(), 2u);
    // A registry port by another spelling of its path, empty entries, a path with a colon.
    const std::string listed = ";\\\\.\\" + m_Expected[1] + ";;COM77;C:\\tvro\\link;";
    _putenv_s("TVRO_SERIAL_PORTS", listed.c_str());
    std::vector<std::string> wanted = {"\\\\.\\" + m_Expected[1], "COM77", "C:\\tvro\\link"};
    for (const std::string& port : m_Expected) {
        if (port != m_Expected[1]) {
            wanted.push_back(port);
        }
    }
    EXPECT_EQ(ListSerialPorts(), wanted);
}

TEST(WindowsDevicePath, APortNameOpensInTheDeviceNamespace) {
    EXPECT_EQ(DevicePathFor("COM3"), "\\\\.\\COM3");
    EXPECT_EQ(DevicePathFor("COM12"), "\\\\.\\COM12");
    EXPECT_EQ(DevicePathFor("\\\\.\\COM12"), "\\\\.\\COM12");
    EXPECT_EQ(DevicePathFor("C:\\tvro\\link"), "C:\\tvro\\link");
    EXPECT_EQ(kPortListSeparator, ';');
}

}  // namespace
}  // namespace orv
