/*
 * Pins down which numeric addresses count as loopback, and the warning built from a port name and
 * such an address, where an empty string means no warning.
 */
#include "serial/network/line_warning.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(LineWarning, LoopbackAddressesAreThisMachine) {
    for (const char* address : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(IsLoopbackAddress(address)) << address;
    }
    for (const char* address :
         {"192.0.2.4", "10.0.0.1", "::2", "fe80::1", "::ffff:192.0.2.4", "1127.0.0.1", "", "127"}) {
        EXPECT_FALSE(IsLoopbackAddress(address)) << address;
    }
}

TEST(LineWarning, OnlyANetworkPortOnAnotherMachineIsWarnedOf) {
    EXPECT_EQ(UnprotectedLineWarning("rfc2217://vessel:7000", "192.0.2.4"),
              "Warning: the line at vessel:7000 travels without login or encryption; reach it "
              "through an SSH tunnel (ssh -L PORT:localhost:PORT HOST) and open localhost "
              "instead.");
    // An IPv6 host keeps its brackets in the text, which sets its colons apart from the port's.
    EXPECT_NE(UnprotectedLineWarning("socket://[2001:db8::5]:4001", "2001:db8::5")
                  .find("at [2001:db8::5]:4001 travels"),
              std::string::npos);
    EXPECT_EQ(UnprotectedLineWarning("rfc2217://localhost:7000", "127.0.0.1"), "");
    EXPECT_EQ(UnprotectedLineWarning("socket://[::1]:7000", "::1"), "");
    EXPECT_EQ(UnprotectedLineWarning("/dev/ttyUSB0", ""), "");
}

}  // namespace
}  // namespace orv
