/*
 * Converts between network port names and their scheme, host and port. Parsing strips the scheme,
 * splits off the host, with or without brackets, and leaves the rest to PortNumber, which must
 * accept all of it. The way back puts the scheme before NetworkEndpoint's text, which restores the
 * brackets that parsing removed.
 */
#include "serial/network/network_address.h"

namespace orv {

namespace {

constexpr std::string_view kRfc2217Scheme = "rfc2217://";
constexpr std::string_view kRawScheme = "socket://";

std::optional<uint16_t> PortNumber(std::string_view digits) {
    // Five digits make at most 99999, so the sum below can't overflow; a longer, zero-padded
    // "000080" is refused as well.
    if (digits.empty() || digits.size() > 5) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// Explicit ASCII ranges don't depend on the locale. The colon is left out because it separates
// host and port.
bool HostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

}  // namespace

bool IsNetworkPortName(std::string_view portName) {
    return portName.starts_with(kRfc2217Scheme) || portName.starts_with(kRawScheme);
}

std::optional<NetworkAddress> ParseNetworkPortName(const std::string& portName) {
    std::string_view rest = portName;
    NetworkAddress address;
    if (rest.starts_with(kRfc2217Scheme)) {
        address.kind = NetworkPortKind::Rfc2217;
        rest.remove_prefix(kRfc2217Scheme.size());
    } else if (rest.starts_with(kRawScheme)) {
        address.kind = NetworkPortKind::RawSocket;
        rest.remove_prefix(kRawScheme.size());
    } else {
        return std::nullopt;
    }
    std::string_view host;
    if (rest.starts_with('[')) {
        const size_t close = rest.find(']');
        // The bracket must be followed by a colon; the size test comes first so that the index
        // stays within the text.
        if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ':') {
            return std::nullopt;
        }
        // For "[::1]:4000" the bracket closes at 4: three characters from 1 give "::1", and
        // dropping six leaves "4000".
        host = rest.substr(1, close - 1);
        for (const char c : host) {
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
                             (c >= 'A' && c <= 'F') || c == ':' || c == '.';
            if (!hex) {
                return std::nullopt;
            }
        }
        rest.remove_prefix(close + 2);
    } else {
        // The first colon ends the host, so an IPv6 address without brackets fails: "fe80::1:4000"
        // leaves ":1:4000", which is no port number.
        const size_t colon = rest.find(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        host = rest.substr(0, colon);
        for (const char c : host) {
            if (!HostCharacter(c)) {
                return std::nullopt;
            }
        }
        rest.remove_prefix(colon + 1);
    }
    const std::optional<uint16_t> port = PortNumber(rest);
    if (host.empty() || host.size() > 253 || !port) {
        return std::nullopt;
    }
    address.host = std::string(host);
    address.port = *port;
    return address;
}

std::string NetworkPortName(const NetworkAddress& address) {
    const std::string_view scheme =
        address.kind == NetworkPortKind::Rfc2217 ? kRfc2217Scheme : kRawScheme;
    std::string name(scheme);
    name += NetworkEndpoint(address);
    return name;
}

// Appended piece by piece: GCC 12 at -O3 warns falsely of an overlapping copy in a concatenation.
std::string NetworkEndpoint(const NetworkAddress& address) {
    // A colon marks an IPv6 host, since parsing accepts one only inside brackets. Without them the
    // address's own colons would run into the port's.
    const bool ipv6 = address.host.find(':') != std::string::npos;
    std::string endpoint;
    if (ipv6) {
        endpoint += '[';
    }
    endpoint += address.host;
    if (ipv6) {
        endpoint += ']';
    }
    endpoint += ':';
    endpoint += std::to_string(address.port);
    return endpoint;
}

}  // namespace orv
