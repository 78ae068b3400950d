// Winsock under the network line: a name lookup bounded in time, a non-blocking connect,
// select() for the waits of the open and of a write. The watcher waits on the socket's network
// events instead (serial_port_win32.cpp).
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

enum class Direction { Read, Write };

// select() on one socket for at most `ms`: 1 ready (or failed: the next call tells), 0 not in
// time, SOCKET_ERROR when select itself failed.
int AwaitSocket(SOCKET socket, Direction direction, int ms) {
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    timeval interval = Interval(ms);
    // The first argument is ignored by Winsock.
    return select(0, direction == Direction::Read ? &ready : nullptr,
                  direction == Direction::Write ? &ready : nullptr, &failed, &interval);
}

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

// Connects to one candidate before the deadline. The
// socket is not inherited by programs this one starts.
SocketConnection ConnectOne(const addrinfo& candidate, Clock::time_point deadline) {
    const SOCKET socket = WSASocketW(candidate.ai_family, candidate.ai_socktype,
                                     candidate.ai_protocol, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        return Failure(ConnectOutcome::Failed, WSAGetLastError());
    }
    u_long nonBlocking = 1;
    int error = 0;
    if (ioctlsocket(socket, FIONBIO, &nonBlocking) != 0 ||
        connect(socket, candidate.ai_addr, static_cast<int>(candidate.ai_addrlen)) != 0) {
        error = WSAGetLastError();
    }
    if (error == WSAEWOULDBLOCK) {
        const int status = AwaitSocket(socket, Direction::Write, MsUntil(deadline));
        int size = sizeof error;
        if (status == 0) {
            error = WSAETIMEDOUT;
        } else if (status == SOCKET_ERROR ||
                   getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                              &size) != 0) {
            error = WSAGetLastError();
        }
    }
    if (error != 0) {
        closesocket(socket);
        return Failure(error == WSAETIMEDOUT      ? ConnectOutcome::TimedOut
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

SocketConnection ConnectSocket(const NetworkAddress& address, Clock::time_point deadline) {
    if (!WinsockStarted()) {
        return Failure(ConnectOutcome::Failed, WSASYSNOTREADY);
    }
    return LookUpAndConnect(address, deadline, LookupFailure, ConnectOne);
}

SocketWait WaitReadable(SocketHandle socket, int waitMs) {
    const int status = AwaitSocket(AsSocket(socket), Direction::Read, waitMs);
    if (status == SOCKET_ERROR) {
        return SocketWait::Failed;
    }
    return status > 0 ? SocketWait::Readable : SocketWait::TimedOut;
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
        if (AwaitSocket(AsSocket(socket), Direction::Write, left) == SOCKET_ERROR) {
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
