// A serial line reached over the network, named as a port: `rfc2217://HOST:PORT` (Telnet with
// the COM port control option, the line's settings negotiated with the server) or
// `socket://HOST:PORT` (raw TCP, the server's line already set up). HOST is a name, an IPv4
// address or an IPv6 address in brackets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

enum class NetworkPortKind { Rfc2217, RawSocket };

// The longest a network port's open may take: name lookup, connection and the line's set-up.
constexpr int kNetworkOpenBoundMs = 5000;

struct NetworkAddress {
    NetworkPortKind kind = NetworkPortKind::RawSocket;
    std::string host;  // without the brackets of an IPv6 address
    uint16_t port = 0;
};

// True when `portName` starts with one of the two schemes, well formed or not: such a name is
// never a device path.
bool IsNetworkPortName(std::string_view portName);
// The address a network port name gives; nothing when the name is not one or is malformed (no
// host, a port outside 1..65535, text after the port).
std::optional<NetworkAddress> ParseNetworkPortName(const std::string& portName);
// The server as the operator names it: HOST:PORT, an IPv6 address in brackets.
std::string NetworkEndpoint(const NetworkAddress& address);
// The name of `address` as ParseNetworkPortName reads it.
std::string NetworkPortName(const NetworkAddress& address);

}  // namespace orv
