// POSIX sockets under the network line: a name lookup bounded in time, a non-blocking connect,
// poll() for the waits, an eventfd for the wake that ends the open's waits.
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <optional>

#include "serial/bounded_write_posix.h"
#include "serial/network/network_socket.h"
#include "serial/network/socket_steps.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// With the default 0 the error code tests false, and the outcome alone gives the reason.
SocketConnection Failure(ConnectOutcome outcome, int error = 0) {
    SocketConnection connection;
    connection.outcome = outcome;
    connection.error = std::error_code(error, std::system_category());
    return connection;
}

// Why the lookup failed: the system's error, or the name unknown.
std::optional<SocketConnection> LookupFailure(int status, int error) {
    // Only EAI_SYSTEM puts the reason in errno; for other statuses `error` may be left from an
    // earlier call, so it is dropped.
    if (status == EAI_SYSTEM) {
        return Failure(ConnectOutcome::Failed, error);
    }
    if (status != 0) {
        return Failure(ConnectOutcome::NoSuchHost);
    }
    return std::nullopt;
}

// Polls `fd` for `events` and `wake` (kNoWake: none, -1, which poll passes over) for at most
// `waitMs`: Woken when the wake is set, whatever else holds. Failed leaves errno set.
SocketWait Await(int fd, short events, int waitMs, WakeHandle wake) {
    pollfd watched[] = {{fd, events, 0}, {static_cast<int>(wake), POLLIN, 0}};
    int status = 0;
    // EINTR means a signal came, not that the wait ended, so poll is called again.
    while ((status = poll(watched, std::size(watched), waitMs)) < 0 && errno == EINTR) {
    }
    if (status < 0) {
        return SocketWait::Failed;
    }
    if ((watched[1].revents & POLLIN) != 0) {
        return SocketWait::Woken;
    }
    // Readable stands for any event on `fd`, errors and hang-ups included, and for POLLOUT it
    // means writable. The caller's next call on the socket tells which it was.
    return status == 0 ? SocketWait::TimedOut : SocketWait::Readable;
}

// Connects to one candidate before the deadline.
SocketConnection ConnectOne(const addrinfo& candidate, Clock::time_point deadline,
                            WakeHandle wake) {
    // Non-blocking from the start, so that connect returns at once with EINPROGRESS and the
    // waiting is done in Await, where the deadline and the wake can end it. SOCK_CLOEXEC keeps the
    // descriptor out of programs this process executes.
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
        // POLLOUT is reported when the attempt ends, whether it succeeded or not. SO_ERROR then
        // replaces EINPROGRESS in `error`: 0 when connected, otherwise the reason. A closed port,
        // for example, gives EINPROGRESS, then ECONNREFUSED, and so Refused below.
        const SocketWait wait = Await(fd, POLLOUT, MsUntil(deadline), wake);
        socklen_t size = sizeof error;
        if (wait == SocketWait::Woken) {
            error = ECANCELED;
        } else if (wait == SocketWait::TimedOut) {
            error = ETIMEDOUT;
        } else if (wait == SocketWait::Failed ||
                   getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
            error = errno;
        }
    }
    // The descriptor is closed on each failure after its creation, so the caller owns a socket
    // only with Connected. `error` was saved earlier because close may change errno.
    if (error != 0) {
        ::close(fd);
        return Failure(error == ECANCELED      ? ConnectOutcome::Cancelled
                       : error == ETIMEDOUT    ? ConnectOutcome::TimedOut
                       : error == ECONNREFUSED ? ConnectOutcome::Refused
                                               : ConnectOutcome::Failed,
                       error);
    }
    const int on = 1;
    // The result is not checked: a connection that keeps Nagle's delay still carries the same
    // bytes, only small writes may go out later.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SocketConnection connection;
    connection.outcome = ConnectOutcome::Connected;
    connection.socket = fd;
    return connection;
}

}  // namespace

WakeHandle NewWake() {
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return fd >= 0 ? fd : kNoWake;
}

void SetWake(WakeHandle wake) {
    // An eventfd takes writes of eight bytes, added to its counter. Nothing here reads the counter
    // back, so one write leaves it readable for each later poll until it is closed.
    const uint64_t one = 1;
    while (::write(static_cast<int>(wake), &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void CloseWake(WakeHandle wake) {
    ::close(static_cast<int>(wake));
}

SocketConnection ConnectSocket(const NetworkAddress& address, Clock::time_point deadline,
                               const OpenCancelWake& cancel) {
    return LookUpAndConnect(address, deadline, cancel, LookupFailure, ConnectOne);
}

SocketWait WaitReadable(SocketHandle socket, int waitMs, WakeHandle wake) {
    return Await(static_cast<int>(socket), POLLIN, waitMs, wake);
}

int ReceiveSome(SocketHandle socket, uint8_t* buffer, int size) {
    for (;;) {
        const ssize_t n = ::recv(static_cast<int>(socket), buffer, static_cast<size_t>(size), 0);
        if (n > 0) {
            return static_cast<int>(n);
        }
        // For a stream, 0 means the peer ended its side. recv may also return 0 when asked for no
        // bytes, so `size` must be at least 1.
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
    // Must be called right after the failing call, since later calls may overwrite errno.
    return std::error_code(errno, std::system_category());
}

}  // namespace orv
