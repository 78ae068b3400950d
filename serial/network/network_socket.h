// The system's socket calls under the network line, one implementation per system
// (network_socket_posix.cpp, network_socket_win32.cpp): everything above them, the set-up
// exchange, the Telnet framing and the accounting of reads and writes, is shared.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <system_error>

#include "serial/network/network_address.h"

namespace orv {

// A connected TCP socket: a descriptor on POSIX, a SOCKET on Windows.
using SocketHandle = intptr_t;
constexpr SocketHandle kNoSocket = -1;

enum class ConnectOutcome {
    Connected,
    NoSuchHost,  // the name lookup found nothing
    Refused,     // nothing accepts a connection at any address of the host
    TimedOut,    // the lookup or the connection did not finish before the deadline
    Failed,      // the system's error (error)
};

struct SocketConnection {
    ConnectOutcome outcome = ConnectOutcome::Failed;
    SocketHandle socket = kNoSocket;  // Connected: non-blocking, without Nagle's delay
    std::error_code error;            // Failed
    std::string peer;                 // Connected: the address it reached, numeric
    int connectMs = 0;                // Connected: how long the connection took, the lookup aside
};

// Looks the host up on a thread of its own and connects to the addresses found, in their order,
// without blocking; both before `deadline`.
SocketConnection ConnectSocket(const NetworkAddress& address,
                               std::chrono::steady_clock::time_point deadline);

enum class SocketWait { Readable, TimedOut, Failed };
// Waits at most `waitMs` until `socket` has bytes to read or its connection ended.
SocketWait WaitReadable(SocketHandle socket, int waitMs);

// Takes at most `size` bytes that arrived: the count; 0 when none are there now; -1 when the
// connection was closed, reset or failed.
int ReceiveSome(SocketHandle socket, uint8_t* buffer, int size);

// Sends the `size` bytes of `bytes` in order, waiting for room until `boundMs` milliseconds
// have passed (0: only what the system takes at once). The count sent: `size`; less when the
// bound passed first; -1 when the connection failed before any was sent.
int SendWithin(SocketHandle socket, const uint8_t* bytes, int size, int boundMs);

void CloseSocket(SocketHandle socket);

// The system's error of the last socket call on this thread.
std::error_code LastSocketError();

}  // namespace orv
