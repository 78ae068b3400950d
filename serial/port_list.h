// The serial ports offered to the operator.
#pragma once

#include <string>
#include <vector>

namespace orv {

// The entries of the environment variable TVRO_SERIAL_PORTS (separated by kPortListSeparator, in
// that order, empty entries skipped), then the system's serial devices; each device once.
std::vector<std::string> ListSerialPorts();
// The same from the variable's value (null when it is not set) and the system's devices.
std::vector<std::string> MergePortLists(const char* listed, const std::vector<std::string>& system);

// The separator of TVRO_SERIAL_PORTS entries: ':' on POSIX, ';' on Windows; provided by each
// platform.
extern const char kPortListSeparator;

// The system's serial devices in a stable order, as bare names ("ttyUSB0" for /dev/ttyUSB0,
// "COM3" on Windows); provided by each platform.
std::vector<std::string> SystemSerialPorts();

// Text order in which runs of digits compare as numbers: "ttyS2" comes before "ttyS10".
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace orv
