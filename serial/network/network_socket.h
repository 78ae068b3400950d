// The system's socket calls under the network line, one implementation per system
// (network_socket_posix.cpp, network_socket_win32.cpp): everything above them, the set-up
// exchange, the Telnet framing and the accounting of reads and writes, is shared.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "serial/network/network_address.h"
#include "serial/network/network_open_cancel.h"

namespace orv {

// A connected TCP socket: a descriptor on POSIX, a SOCKET on Windows.
using SocketHandle = intptr_t;
constexpr SocketHandle kNoSocket = -1;

// A wake object of the system that the open's socket waits watch besides their socket: an
// eventfd on POSIX, a WSA event on Windows. Once set it stays set.
using WakeHandle = intptr_t;
constexpr WakeHandle kNoWake = -1;

// A wake not set yet; kNoWake when the system gave none.
WakeHandle NewWake();
// Any thread.
void SetWake(WakeHandle wake);
void CloseWake(WakeHandle wake);

// The thread's NetworkOpenCancel as the waits of one open see it: its wake object is set when
// the open is cancelled (at once when it already was). Without a cancel it is never raised and
// has no wake object.
class OpenCancelWake {
  public:
    explicit OpenCancelWake(NetworkOpenCancel* cancel);
    ~OpenCancelWake();
    OpenCancelWake(const OpenCancelWake&) = delete;
    OpenCancelWake& operator=(const OpenCancelWake&) = delete;

    NetworkOpenCancel* Cancel() const { return m_Cancel; }
    bool Raised() const { return m_Cancel != nullptr && m_Cancel->Cancelled(); }
    WakeHandle Wake() const { return m_Wake; }

  private:
    NetworkOpenCancel* m_Cancel;
    WakeHandle m_Wake = kNoWake;
    std::optional<NetworkOpenCancel::Watch> m_Watch;
};

enum class ConnectOutcome {
    Connected,
    Cancelled,   // the open was cancelled before the connection was made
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
// without blocking; both before `deadline`, and each wait ends when `cancel` is raised.
SocketConnection ConnectSocket(const NetworkAddress& address,
                               std::chrono::steady_clock::time_point deadline,
                               const OpenCancelWake& cancel);

enum class SocketWait { Readable, TimedOut, Woken, Failed };
// Waits at most `waitMs` until `socket` has bytes to read or its connection ended, or `wake`
// (kNoWake: none) is set: Woken then, before Readable when both hold.
SocketWait WaitReadable(SocketHandle socket, int waitMs, WakeHandle wake);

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
