/*
 * Relays one loopback TCP connection at a time on a background thread that keeps what it reads for
 * a fixed time before passing it on. Start opens the listener and a wake pipe and then launches
 * Run, which alone owns the connection's two sockets and polls them together with the listener and
 * the pipe. The destructor writes to the pipe, joins the thread and only then closes the
 * descriptors both sides use.
 */
#include "simulators/common/testing/delay_relay.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <vector>

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// `due` is the time of reading plus the one fixed delay, so chunks queued in reading order are
// also in order of `due`, and looking at the front is enough.
struct Chunk {
    Clock::time_point due;
    std::vector<uint8_t> bytes;
};

// One direction of a relayed connection: what was read from `from`, held until its time, then
// written to `to`.
struct Direction {
    int from;
    int to;
    std::deque<Chunk> held;
    bool ended = false;  // `from` closed: once `held` is written, `to` is shut for writing
};

int ConnectTo(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    if (fd >= 0 &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL makes a closed peer
        // an error return instead of a SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

DelayRelay::~DelayRelay() {
    if (m_WakeWrite >= 0) {
        const uint8_t stop = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_WakeWrite, &stop, 1);
    }
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
    // Run polls the listener and the pipe until it returns, so they close only after the join.
    for (const int fd : {m_Listener, m_WakeRead, m_WakeWrite}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool DelayRelay::Start(uint16_t targetPort, int delayMs) {
    m_TargetPort = targetPort;
    m_DelayMs = delayMs;
    m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    int ends[2];
    if (m_Listener < 0 ||
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_Listener, 4) != 0 ||
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        pipe2(ends, O_CLOEXEC) != 0) {
        // pipe2 is the last step that can fail here, so a failure leaves at most the listener
        // open, which the destructor closes.
        return false;
    }
    m_WakeRead = ends[0];
    m_WakeWrite = ends[1];
    m_Port = ntohs(address.sin_port);
    // Run reads the members without a lock, so they are set before the thread exists.
    m_Thread = std::thread(&DelayRelay::Run, this);
    return true;
}

void DelayRelay::Run() {
    const auto end = Clock::now() + kMostLifetime;
    const auto delay = std::chrono::milliseconds(m_DelayMs);
    int client = -1;
    int server = -1;
    std::vector<Direction> directions;
    const auto closeConnection = [&] {
        for (int* fd : {&client, &server}) {
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        }
        directions.clear();
    };
    while (Clock::now() < end) {
        std::vector<pollfd> watched = {{m_WakeRead, POLLIN, 0}, {m_Listener, POLLIN, 0}};
        for (const Direction& d : directions) {
            // A socket at its end stays readable, so asking for POLLIN again would wake the loop
            // at once, over and over, until the held bytes are due.
            watched.push_back({d.from, static_cast<short>(d.ended ? 0 : POLLIN), 0});
        }
        auto next = end;
        for (const Direction& d : directions) {
            if (!d.held.empty() && d.held.front().due < next) {
                next = d.held.front().due;
            }
        }
        // Rounded up: a chunk due in 0.4 ms waits 1 ms, where rounding down would give 0 and spin
        // until it is due.
        const auto waitMs =
            std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
        // A time already past gives a negative wait, which poll takes as no limit; max makes it 0.
        if (poll(watched.data(), watched.size(), static_cast<int>(std::max<long>(waitMs, 0))) < 0) {
            continue;
        }
        if (watched[0].revents != 0) {
            break;
        }
        // The directions the wait watched; a connection accepted now is watched from the next.
        size_t watchedDirections = directions.size();
        if ((watched[1].revents & POLLIN) != 0) {
            // A new client takes the place of the one before, as a serial server's does.
            const int accepted = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (accepted >= 0) {
                closeConnection();
                // `watched` still describes the old sockets; with 0, its entries are not taken for
                // those of the two new directions.
                watchedDirections = 0;
                client = accepted;
                server = ConnectTo(m_TargetPort);
                if (server < 0) {
                    closeConnection();
                } else {
                    const int on = 1;
                    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                    directions.push_back({client, server, {}, false});
                    directions.push_back({server, client, {}, false});
                }
            }
        }
        bool broken = false;
        for (size_t i = 0; i < directions.size(); ++i) {
            Direction& d = directions[i];
            if (i < watchedDirections &&
                (watched[2 + i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                uint8_t buffer[4096];
                const ssize_t n = ::recv(d.from, buffer, sizeof buffer, 0);
                if (n > 0) {
                    d.held.push_back({Clock::now() + delay, {buffer, buffer + n}});
                } else {
                    d.ended = true;
                }
            }
            while (!d.held.empty() && d.held.front().due <= Clock::now()) {
                // After a failed write the || skips further writes, while the loop still empties
                // what is due.
                broken = broken || !WriteAll(d.to, d.held.front().bytes);
                d.held.pop_front();
            }
            if (d.ended && d.held.empty()) {
                broken = true;  // the end reaches the other side as late as the last bytes
            }
        }
        if (broken) {
            closeConnection();
        }
    }
    closeConnection();
}

}  // namespace orv
