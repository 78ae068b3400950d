// POSIX sockets under the network line: a name lookup bounded in time, a non-blocking connect,
// poll() for the waits.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "serial/bounded_write_posix.h"
#include "serial/network/network_socket.h"
#include "serial/network/socket_steps.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

SocketConnection Failure(ConnectOutcome outcome, int error = 0) {
    SocketConnection connection;
    connection.outcome = outcome;
    connection.error = std::error_code(error, std::system_category());
    return connection;
}

// Why the lookup failed: the system's error, or the name unknown.
std::optional<SocketConnection> LookupFailure(int status, int error) {
    if (status == EAI_SYSTEM) {
        return Failure(ConnectOutcome::Failed, error);
    }
    if (status != 0) {
        return Failure(ConnectOutcome::NoSuchHost);
    }
    return std::nullopt;
}

// Connects to one candidate before the deadline.
SocketConnection ConnectOne(const addrinfo& candidate, Clock::time_point deadline) {
    const int fd =
        ::socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                 candidate.ai_protocol);
    if (fd < 0) {
        return Failure(ConnectOutcome::Failed, errno);
    }
    int error = 0;
    if (::connect(fd, candidate.ai_addr, candidate.ai_addrlen) != 0) {
        error = errno;
    }
    if (error == EINPROGRESS) {
        pollfd writable{fd, POLLOUT, 0};
        int status = 0;
        while ((status = poll(&writable, 1, MsUntil(deadline))) < 0 && errno == EINTR) {
        }
        socklen_t size = sizeof error;
        if (status == 0) {
            error = ETIMEDOUT;
        } else if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            error = errno;
        }
    }
    if (error != 0) {
        ::close(fd);
        return Failure(error == ETIMEDOUT      ? ConnectOutcome::TimedOut
                       : error == ECONNREFUSED ? ConnectOutcome::Refused
                                               : ConnectOutcome::Failed,
                       error);
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SocketConnection connection;
    connection.outcome = ConnectOutcome::Connected;
    connection.socket = fd;
    return connection;
}

}  // namespace

SocketConnection ConnectSocket(const NetworkAddress& address, Clock::time_point deadline) {
    return LookUpAndConnect(address, deadline, LookupFailure, ConnectOne);
}

SocketWait WaitReadable(SocketHandle socket, int waitMs) {
    pollfd readable{static_cast<int>(socket), POLLIN, 0};
    const int status = poll(&readable, 1, waitMs);
    if (status > 0) {
        return SocketWait::Readable;
    }
    return status == 0 || errno == EINTR ? SocketWait::TimedOut : SocketWait::Failed;
}

int ReceiveSome(SocketHandle socket, uint8_t* buffer, int size) {
    for (;;) {
        const ssize_t n = ::recv(static_cast<int>(socket), buffer, static_cast<size_t>(size), 0);
        if (n > 0) {
            return static_cast<int>(n);
        }
        if (n == 0) {
            return -1;
        }
        if (errno != EINTR) {
            // On Linux EWOULDBLOCK is EAGAIN.
            return errno == EAGAIN ? 0 : -1;
        }
    }
}

int SendWithin(SocketHandle socket, const uint8_t* bytes, int size, int boundMs) {
    return WriteWithin(static_cast<int>(socket), DescriptorKind::Socket, bytes, size, boundMs);
}

void CloseSocket(SocketHandle socket) {
    if (socket != kNoSocket) {
        ::close(static_cast<int>(socket));
    }
}

std::error_code LastSocketError() {
    return std::error_code(errno, std::system_category());
}

}  // namespace orv
