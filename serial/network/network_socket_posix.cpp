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
#include <memory>

#include "serial/bounded_write_posix.h"
#include "serial/network/bounded_call.h"
#include "serial/network/network_socket.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

struct FreeAddresses {
    void operator()(addrinfo* found) const { freeaddrinfo(found); }
};

struct Lookup {
    int status = 0;
    int error = 0;  // the lookup thread's errno, for EAI_SYSTEM
    std::unique_ptr<addrinfo, FreeAddresses> found;
};

std::string NumericAddress(const sockaddr* address, socklen_t size) {
    char host[NI_MAXHOST] = {};
    if (getnameinfo(address, size, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) {
        return {};
    }
    return host;
}

SocketConnection Failure(ConnectOutcome outcome, int error = 0) {
    SocketConnection connection;
    connection.outcome = outcome;
    connection.error = std::error_code(error, std::system_category());
    return connection;
}

// Connects to one candidate before the deadline: the descriptor, or -1 with `error` set.
int ConnectOne(const addrinfo& candidate, Clock::time_point deadline, int& error) {
    const int fd =
        ::socket(candidate.ai_family, candidate.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                 candidate.ai_protocol);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    int status = ::connect(fd, candidate.ai_addr, candidate.ai_addrlen);
    if (status != 0 && errno == EINPROGRESS) {
        pollfd writable{fd, POLLOUT, 0};
        while ((status = poll(&writable, 1, MsLeft(deadline))) < 0 && errno == EINTR) {
        }
        if (status == 0) {
            error = ETIMEDOUT;
        } else {
            socklen_t size = sizeof error;
            status =
                getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
        }
    } else if (status != 0) {
        error = errno;
    }
    if (status != 0 || error != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

SocketConnection ConnectSocket(const NetworkAddress& address, Clock::time_point deadline) {
    std::optional<Lookup> lookup = CallWithin(
        [host = address.host, port = std::to_string(address.port)] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            Lookup result;
            result.status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
            result.error = errno;
            result.found.reset(found);
            return result;
        },
        deadline);
    if (!lookup) {
        return Failure(ConnectOutcome::TimedOut);
    }
    if (lookup->status == EAI_SYSTEM) {
        return Failure(ConnectOutcome::Failed, lookup->error);
    }
    if (lookup->status != 0) {
        return Failure(ConnectOutcome::NoSuchHost);
    }
    int error = ECONNREFUSED;
    const auto connectStarted = Clock::now();
    for (const addrinfo* candidate = lookup->found.get(); candidate != nullptr;
         candidate = candidate->ai_next) {
        const int fd = ConnectOne(*candidate, deadline, error);
        if (fd >= 0) {
            const int on = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            SocketConnection connection;
            connection.outcome = ConnectOutcome::Connected;
            connection.socket = fd;
            connection.peer = NumericAddress(candidate->ai_addr, candidate->ai_addrlen);
            connection.connectMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - connectStarted)
                    .count());
            return connection;
        }
        if (error == ETIMEDOUT) {
            break;
        }
    }
    if (error == ETIMEDOUT) {
        return Failure(ConnectOutcome::TimedOut);
    }
    if (error == ECONNREFUSED) {
        return Failure(ConnectOutcome::Refused);
    }
    return Failure(ConnectOutcome::Failed, error);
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
