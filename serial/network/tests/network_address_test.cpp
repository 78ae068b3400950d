/*
 * Checks how a network port name is split into kind, host and port, and how that differs from
 * merely recognising one. IsNetworkPortName goes by the scheme, while ParseNetworkPortName needs
 * the whole name to be valid. A name that parses must also be rebuilt unchanged from its parts.
 */
#include "serial/network/network_address.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(NetworkAddress, ReadsBothSchemesAndEveryHostForm) {
    struct Case {
        const char* name;
        NetworkPortKind kind;
        const char* host;
        uint16_t port;
    };
    const Case cases[] = {
        {"rfc2217://127.0.0.1:7321", NetworkPortKind::Rfc2217, "127.0.0.1", 7321},
        {"socket://vessel-gw.example:4001", NetworkPortKind::RawSocket, "vessel-gw.example", 4001},
        {"rfc2217://[::1]:2217", NetworkPortKind::Rfc2217, "::1", 2217},
        {"socket://[fe80::1]:1", NetworkPortKind::RawSocket, "fe80::1", 1},
        {"socket://localhost:65535", NetworkPortKind::RawSocket, "localhost", 65535},
    };
    for (const Case& c : cases) {
        const auto address = ParseNetworkPortName(c.name);
        ASSERT_TRUE(address) << c.name;
        EXPECT_EQ(address->kind, c.kind) << c.name;
        EXPECT_EQ(address->host, c.host) << c.name;
        EXPECT_EQ(address->port, c.port) << c.name;
        EXPECT_EQ(NetworkPortName(*address), c.name);
        EXPECT_TRUE(IsNetworkPortName(c.name));
    }
}

TEST(NetworkAddress, RefusesMalformedNames) {
    // Ports run from 1 to 65535: 0 and 65536 lie just outside, and 70000 cut to 16 bits would pass
    // as 4464.
    for (const char* name :
         {"rfc2217://", "rfc2217://host", "rfc2217://host:", "socket://:7000", "socket://host:0",
          "socket://host:65536", "socket://host:70000", "socket://host:12a", "socket://host:7000/x",
          "socket://ho st:7000", "socket://[::1:7000", "socket://[::1]7000", "socket://[zz]:7000",
          "socket://host:7000:1", "rfc2217://h;rm -rf:1"}) {
        EXPECT_FALSE(ParseNetworkPortName(name)) << name;
        // The scheme alone decides here, so a mistyped address can be told from a device name.
        EXPECT_TRUE(IsNetworkPortName(name)) << name;
    }
}

TEST(NetworkAddress, DevicesAreNotNetworkPorts) {
    for (const char* name : {"/dev/ttyUSB0", "ttyS0", "COM3", "tcp://host:1", "Socket://h:1"}) {
        EXPECT_FALSE(IsNetworkPortName(name)) << name;
        EXPECT_FALSE(ParseNetworkPortName(name)) << name;
    }
}

}  // namespace
}  // namespace orv
