// Why a serial port could not be opened, as a line for the operator.
#pragma once

#include <string>

namespace orv {

// The reason for the system error `error` (an errno value): no such device, permission denied
// with the fix, busy, not a serial device, or the system's own text. Empty for 0 (no reason
// known).
std::string OpenErrorReason(int error);

}  // namespace orv
