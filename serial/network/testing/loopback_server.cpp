/*
 * Gives a test a real TCP peer whose every step it controls. The constructor binds and listens,
 * Accept takes one client, and Send, Receive and Ended work on that client until Close or Reset
 * drops it. Both sockets are kept as intptr_t with -1 for none, which lets the header do without
 * the system's socket types. Receive and Ended both read through NextChunk against a fixed
 * deadline, so many small arrivals cannot stretch the wait.
 */
#include "serial/network/testing/loopback_server.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <chrono>

namespace orv {

namespace {

#ifdef _WIN32
using Socket = SOCKET;
using Length = int;
constexpr Socket kNone = INVALID_SOCKET;
void CloseOne(Socket socket) {
    closesocket(socket);
}
// Winsock must be started before any other socket call; the static runs WSAStartup once and keeps
// its result for later calls.
bool SocketsStarted() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}
bool Ready(Socket socket, int waitMs) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(socket, &readable);
    // Splits the wait into seconds and microseconds: 1500 ms becomes 1 s and 500000 us.
    timeval interval{waitMs / 1000, (waitMs % 1000) * 1000};
    // Winsock ignores the first argument of select, so 0 will do.
    return select(0, &readable, nullptr, nullptr, &interval) > 0;
}
#else
using Socket = int;
using Length = socklen_t;
constexpr Socket kNone = -1;
void CloseOne(Socket socket) {
    ::close(socket);
}
bool SocketsStarted() {
    return true;
}
bool Ready(Socket socket, int waitMs) {
    pollfd readable{socket, POLLIN, 0};
    // A hang-up or an error also makes poll return above 0; the recv that follows tells it from
    // data.
    return poll(&readable, 1, waitMs) > 0;
}
#endif

Socket AsSocket(intptr_t socket) {
    return static_cast<Socket>(socket);
}

// A socket bound to a free loopback port, and the port.
Socket BoundSocket(uint16_t& port) {
    port = 0;
    if (!SocketsStarted()) {
        return kNone;
    }
    const Socket socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == kNone) {
        return kNone;
    }
    sockaddr_in address{};  // port 0: the system picks one
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Length size = sizeof address;
    // getsockname overwrites the address with the port that bind was given, in network byte order.
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        CloseOne(socket);
        return kNone;
    }
    port = ntohs(address.sin_port);
    return socket;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    uint16_t port = 0;
    const Socket socket = BoundSocket(port);
    if (socket == kNone) {
        return;
    }
    // Up to about four clients can connect before Accept is called. The members are set only after
    // this succeeds, so a failure leaves Port() at 0.
    if (listen(socket, 4) != 0) {
        CloseOne(socket);
        return;
    }
    m_Listener = static_cast<intptr_t>(socket);
    m_Port = port;
}

LoopbackServer::~LoopbackServer() {
    Close();
    if (m_Listener != -1) {
        CloseOne(AsSocket(m_Listener));
    }
}

// Drops the previous client first, so even an Accept that times out leaves no connection open.
bool LoopbackServer::Accept(int waitMs) {
    Close();
    if (m_Listener == -1 || !Ready(AsSocket(m_Listener), waitMs)) {
        return false;
    }
    const Socket client = accept(AsSocket(m_Listener), nullptr, nullptr);
    if (client == kNone) {
        return false;
    }
    m_Client = static_cast<intptr_t>(client);
    return true;
}

// Loops because send may take only part of the bytes. Without a client it returns false, even for
// an empty vector.
bool LoopbackServer::Send(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (m_Client != -1 && done < bytes.size()) {
        const auto n = send(AsSocket(m_Client), reinterpret_cast<const char*>(bytes.data() + done),
                            static_cast<int>(bytes.size() - done), 0);
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return m_Client != -1;
}

LoopbackServer::Arrival LoopbackServer::NextChunk(std::chrono::steady_clock::time_point deadline,
                                                  std::vector<uint8_t>& bytes) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    // The remaining time is checked before the cast and the wait, because poll takes a negative
    // timeout as waiting forever. Less than 1 ms left rounds to 0 and counts as too late.
    if (m_Client == -1 || left <= 0 || !Ready(AsSocket(m_Client), static_cast<int>(left))) {
        return Arrival::NotInTime;
    }
    char chunk[4096];
    const auto n = recv(AsSocket(m_Client), chunk, static_cast<int>(sizeof chunk), 0);
    // 0 means the client closed in order, a negative value an error such as a reset; both count as
    // ended.
    if (n <= 0) {
        return Arrival::Ended;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
    return Arrival::Bytes;
}

// Chunks are appended whole, so the result can exceed the count: asked for 10, arrivals of 6 and 8
// bytes give 14. It is shorter when time runs out or the client ends.
std::vector<uint8_t> LoopbackServer::Receive(size_t count, int waitMs) {
    std::vector<uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (bytes.size() < count && NextChunk(deadline, bytes) == Arrival::Bytes) {
    }
    return bytes;
}

// Reads and discards whatever is still arriving, so a later Receive will not see those bytes.
// Without an accepted client the answer is false.
bool LoopbackServer::Ended(int waitMs) {
    std::vector<uint8_t> ignored;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    Arrival arrival = Arrival::Bytes;
    while ((arrival = NextChunk(deadline, ignored)) == Arrival::Bytes) {
        ignored.clear();
    }
    return arrival == Arrival::Ended;
}

void LoopbackServer::Close() {
    if (m_Client != -1) {
        CloseOne(AsSocket(m_Client));
        // Forgetting the handle makes a second Close do nothing, which Accept and the destructor
        // rely on.
        m_Client = -1;
    }
}

void LoopbackServer::Reset() {
    if (m_Client != -1) {
        // A zero linger time makes the close a reset.
        const linger now{1, 0};
        // Must precede Close, since the linger setting takes effect when the socket is closed.
        setsockopt(AsSocket(m_Client), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&now),
                   sizeof now);
        Close();
    }
}

}  // namespace orv
