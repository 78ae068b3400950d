// Writing to a non-blocking descriptor within a bound: the one loop under a serial device's and a
// network port's writes (POSIX).
#pragma once

#include <cstdint>

namespace orv {

enum class DescriptorKind { Device, Socket };

// Writes the `size` bytes of `bytes` to `fd` in order, waiting for room until `boundMs`
// milliseconds have passed (0: only what it takes at once). Returns the count written: `size`;
// less when the bound passed first; -1 when the descriptor failed before any was written. A
// socket is written without raising SIGPIPE.
int WriteWithin(int fd, DescriptorKind kind, const uint8_t* bytes, int size, int boundMs);

}  // namespace orv
