// Winsock under the network line: a name lookup bounded in time, a non-blocking connect, the
// open's waits on the socket's network events and its wake (a WSA event), select() for the
// wait of a write. The watcher waits on the socket's network events with its own wake-up event
// (serial_port_win32.cpp).
#include <winsock2.h>
#include <ws2tcpip.h>

#include <optional>

#include "serial/network/network_socket.h"
#include "serial/network/socket_steps.h"
#include "serial/win32_error.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// Winsock is started once for the process and stays up until it ends.
bool WinsockStarted() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET AsSocket(SocketHandle socket) {
    return static_cast<SOCKET>(socket);
}

timeval Interval(int ms) {
    timeval interval{};
    interval.tv_sec = ms / 1000;
    interval.tv_usec = (ms % 1000) * 1000;
    return interval;
}

// select() on one socket for at most `ms` until it takes more to send: 1 ready (or failed: the
// next call tells), 0 not in time, SOCKET_ERROR when select itself failed.
int AwaitWritable(SOCKET socket, int ms) {
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    timeval interval = Interval(ms);
    // The first argument is ignored by Winsock.
    return select(0, nullptr, &ready, &failed, &interval);
}

// The network events `wanted` of a socket signalled on an event of their own while this lives
// (WSAEventSelect, which finds the events that already happened too); the socket stays
// non-blocking and without selected events afterwards.
class SelectedEvents {
  public:
    SelectedEvents(SOCKET socket, long wanted) : m_Socket(socket), m_Event(WSACreateEvent()) {
        if (m_Event != WSA_INVALID_EVENT && WSAEventSelect(m_Socket, m_Event, wanted) != 0) {
            WSACloseEvent(m_Event);
            m_Event = WSA_INVALID_EVENT;
        }
    }
    ~SelectedEvents() {
        if (m_Event != WSA_INVALID_EVENT) {
            WSAEventSelect(m_Socket, nullptr, 0);
            WSACloseEvent(m_Event);
        }
    }
    SelectedEvents(const SelectedEvents&) = delete;
    SelectedEvents& operator=(const SelectedEvents&) = delete;

    // False with WSAGetLastError set when the events could not be selected.
    bool Made() const { return m_Event != WSA_INVALID_EVENT; }

    // Waits at most `ms` for one of the events or `wake` (kNoWake: none): Woken when the wake
    // is set, whatever else holds; Readable with the events that came in `came`.
    SocketWait Wait(int ms, WakeHandle wake, WSANETWORKEVENTS& came) const {
        WSAEVENT ends[2] = {m_Event, WSA_INVALID_EVENT};
        DWORD count = 1;
        if (wake != kNoWake) {
            ends[0] = reinterpret_cast<WSAEVENT>(wake);  // the lower index wins when both are set
            ends[1] = m_Event;
            count = 2;
        }
        const DWORD status =
            WSAWaitForMultipleEvents(count, ends, FALSE, static_cast<DWORD>(ms), FALSE);
        if (status == WSA_WAIT_TIMEOUT) {
            return SocketWait::TimedOut;
        }
        if (status == WSA_WAIT_FAILED || status >= WSA_WAIT_EVENT_0 + count) {
            return SocketWait::Failed;
        }
        if (ends[status - WSA_WAIT_EVENT_0] != m_Event) {
            return SocketWait::Woken;
        }
        return WSAEnumNetworkEvents(m_Socket, m_Event, &came) == 0 ? SocketWait::Readable
                                                                   : SocketWait::Failed;
    }

  private:
    SOCKET m_Socket;
    WSAEVENT m_Event;
};

SocketConnection Failure(ConnectOutcome outcome, int error = 0) {
    SocketConnection connection;
    connection.outcome = outcome;
    connection.error = Win32Error(static_cast<DWORD>(error));
    return connection;
}

// Why the lookup failed: only the system's own failures are not about the name.
std::optional<SocketConnection> LookupFailure(int status, int) {
    if (status == WSA_NOT_ENOUGH_MEMORY || status == WSANOTINITIALISED) {
        return Failure(ConnectOutcome::Failed, status);
    }
    if (status != 0) {
        return Failure(ConnectOutcome::NoSuchHost);
    }
    return std::nullopt;
}

// Connects to one candidate before the deadline, the wait ended by `wake`. The socket is not
// inherited by programs this one starts.
SocketConnection ConnectOne(const addrinfo& candidate, Clock::time_point deadline,
                            WakeHandle wake) {
    const SOCKET socket = WSASocketW(candidate.ai_family, candidate.ai_socktype,
                                     candidate.ai_protocol, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        return Failure(ConnectOutcome::Failed, WSAGetLastError());
    }
    u_long nonBlocking = 1;
    int error = 0;
    {
        // Selected before the connect starts, so that its end is seen however soon it comes.
        const SelectedEvents connecting(socket, FD_CONNECT);
        if (ioctlsocket(socket, FIONBIO, &nonBlocking) != 0 || !connecting.Made() ||
            connect(socket, candidate.ai_addr, static_cast<int>(candidate.ai_addrlen)) != 0) {
            error = WSAGetLastError();
        }
        if (error == WSAEWOULDBLOCK) {
            WSANETWORKEVENTS came{};
            const SocketWait wait = connecting.Wait(MsUntil(deadline), wake, came);
            if (wait == SocketWait::Woken) {
                error = WSAECANCELLED;
            } else if (wait == SocketWait::TimedOut) {
                error = WSAETIMEDOUT;
            } else if (wait == SocketWait::Failed) {
                error = WSAGetLastError();
            } else {
                error = (came.lNetworkEvents & FD_CONNECT) != 0 ? came.iErrorCode[FD_CONNECT_BIT]
                                                                : WSAETIMEDOUT;
            }
        }
    }
    if (error != 0) {
        closesocket(socket);
        return Failure(error == WSAECANCELLED     ? ConnectOutcome::Cancelled
                       : error == WSAETIMEDOUT    ? ConnectOutcome::TimedOut
                       : error == WSAECONNREFUSED ? ConnectOutcome::Refused
                                                  : ConnectOutcome::Failed,
                       error);
    }
    const BOOL on = TRUE;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    SocketConnection connection;
    connection.outcome = ConnectOutcome::Connected;
    connection.socket = static_cast<SocketHandle>(socket);
    return connection;
}

}  // namespace

WakeHandle NewWake() {
    const WSAEVENT wake = WSACreateEvent();
    return wake != WSA_INVALID_EVENT ? reinterpret_cast<WakeHandle>(wake) : kNoWake;
}

void SetWake(WakeHandle wake) {
    WSASetEvent(reinterpret_cast<WSAEVENT>(wake));
}

void CloseWake(WakeHandle wake) {
    WSACloseEvent(reinterpret_cast<WSAEVENT>(wake));
}

SocketConnection ConnectSocket(const NetworkAddress& address, Clock::time_point deadline,
                               const OpenCancelWake& cancel) {
    if (!WinsockStarted()) {
        return Failure(ConnectOutcome::Failed, WSASYSNOTREADY);
    }
    return LookUpAndConnect(address, deadline, cancel, LookupFailure, ConnectOne);
}

SocketWait WaitReadable(SocketHandle socket, int waitMs, WakeHandle wake) {
    const SelectedEvents arrivals(AsSocket(socket), FD_READ | FD_CLOSE);
    if (!arrivals.Made()) {
        return SocketWait::Failed;
    }
    WSANETWORKEVENTS came{};
    return arrivals.Wait(waitMs, wake, came);
}

int ReceiveSome(SocketHandle socket, uint8_t* buffer, int size) {
    const int n = recv(AsSocket(socket), reinterpret_cast<char*>(buffer), size, 0);
    if (n > 0) {
        return n;
    }
    if (n == 0) {
        return -1;
    }
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

int SendWithin(SocketHandle socket, const uint8_t* bytes, int size, int boundMs) {
    if (socket == kNoSocket) {
        return -1;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    int done = 0;
    while (done < size) {
        const int n =
            send(AsSocket(socket), reinterpret_cast<const char*>(bytes + done), size - done, 0);
        if (n > 0) {
            done += n;
            continue;
        }
        if (n == SOCKET_ERROR && WSAGetLastError() != WSAEWOULDBLOCK) {
            return done > 0 ? done : -1;
        }
        const int left = MsUntil(deadline);
        if (left == 0) {
            return done;
        }
        if (AwaitWritable(AsSocket(socket), left) == SOCKET_ERROR) {
            return done > 0 ? done : -1;
        }
    }
    return done;
}

void CloseSocket(SocketHandle socket) {
    if (socket != kNoSocket) {
        closesocket(AsSocket(socket));
    }
}

std::error_code LastSocketError() {
    return Win32Error(static_cast<DWORD>(WSAGetLastError()));
}

}  // namespace orv
