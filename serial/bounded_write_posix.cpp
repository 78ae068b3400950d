/*
 * Writes a buffer to a non-blocking descriptor, trying the write first and polling for room only
 * when nothing was taken, until all is out, the deadline passes or an error ends it.
 */
#include "serial/bounded_write_posix.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace orv {

int WriteWithin(int fd, DescriptorKind kind, const uint8_t* bytes, int size, int boundMs) {
    if (fd < 0) {
        return -1;
    }
    // Fixed once, so partial writes and interrupted calls don't extend the bound.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    int done = 0;
    while (done < size) {
        const auto rest = static_cast<size_t>(size - done);
        const ssize_t n = kind == DescriptorKind::Socket
                              ? ::send(fd, bytes + done, rest, MSG_NOSIGNAL)
                              : ::write(fd, bytes + done, rest);
        if (n > 0) {
            done += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // POSIX allows EAGAIN and EWOULDBLOCK to differ; on Linux they are one value.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            // Bytes already out are reported rather than the error; -1 means that none were
            // written.
            return done > 0 ? done : -1;
        }
        // Checked after a write attempt, so a bound of 0 still gets one try. Rounding up turns 0.4
        // ms left into a 1 ms wait, where 0 would make poll return at once and the loop spin.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return done;
        }
        pollfd room{fd, POLLOUT, 0};
        if (poll(&room, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) {
            return done > 0 ? done : -1;
        }
        if ((room.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return done > 0 ? done : -1;
        }
    }
    return done;
}

}  // namespace orv
