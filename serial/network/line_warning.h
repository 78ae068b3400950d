// The warning for a line reached over the network from another machine: RFC 2217 and raw TCP
// carry no login and no encryption, so whoever is on the network path can read the line and
// drive the unit.
#pragma once

#include <string>

namespace orv {

// True for a numeric loopback address: 127.0.0.0/8, ::1 and ::ffff:127.x.x.x.
bool IsLoopbackAddress(const std::string& numericAddress);
// The warning for network port `portName` connected to `peerAddress` (numeric); empty for a
// device and for a loopback peer (an SSH tunnel's local end).
std::string UnprotectedLineWarning(const std::string& portName, const std::string& peerAddress);

}  // namespace orv
