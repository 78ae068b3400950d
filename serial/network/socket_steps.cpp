/*
 * Runs the part of opening a connection that is the same on both systems. The lookup goes to a
 * detached thread through CallWithin and brings back an address list or a failure; the addresses
 * then go one by one to the system's attempt function, under the same deadline. A cancel ends the
 * lookup's wait through its condition variable and a connection's wait through the wake object,
 * which must stay open until the attempts return.
 */
#include "serial/network/socket_steps.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <sys/socket.h>
#endif

#include <cerrno>
#include <string>

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

struct FreeAddresses {
    void operator()(addrinfo* found) const { freeaddrinfo(found); }
};

// Owns the address list, so a lookup that finishes after its caller gave up still frees it.
struct Lookup {
    std::unique_ptr<addrinfo, FreeAddresses> found;
    std::optional<SocketConnection> failure;
};

std::string NumericAddress(const addrinfo& candidate) {
    char host[NI_MAXHOST] = {};
    if (getnameinfo(candidate.ai_addr, static_cast<socklen_t>(candidate.ai_addrlen), host,
                    sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) {
        return {};
    }
    return host;
}

}  // namespace

int MsUntil(Clock::time_point deadline) {
    // Rounding up keeps a wait from ending early: 0.4 ms left gives 1, not 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

OpenCancelWake::OpenCancelWake(NetworkOpenCancel* cancel) : m_Cancel(cancel) {
    if (m_Cancel == nullptr) {
        return;
    }
    m_Wake = NewWake();
    if (m_Wake != kNoWake) {
        m_Watch.emplace(m_Cancel->OnCancel([wake = m_Wake] { SetWake(wake); }));
    }
}

OpenCancelWake::~OpenCancelWake() {
    m_Watch.reset();  // its wake has finished: the wake object may go
    if (m_Wake != kNoWake) {
        CloseWake(m_Wake);
    }
}

SocketConnection LookUpAndConnect(const NetworkAddress& address, Clock::time_point deadline,
                                  const OpenCancelWake& cancel, LookupVerdict verdict,
                                  ConnectAttempt attempt) {
    SocketConnection connection;
    connection.outcome = ConnectOutcome::Cancelled;
    if (cancel.Raised()) {
        return connection;
    }
    // Host and port are copied into the call because its thread may outlive `address`.
    std::optional<Lookup> lookup = CallWithin(
        [host = address.host, port = std::to_string(address.port), verdict] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            hints.ai_protocol = IPPROTO_TCP;
            addrinfo* found = nullptr;
            const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
            Lookup result;
            // errno belongs to the thread, so it is read here, straight after getaddrinfo.
            result.failure = verdict(status, errno);
            result.found.reset(found);
            return result;
        },
        deadline, cancel.Cancel());
    // Checked first, because CallWithin returns nothing for a cancel as well as for a passed
    // deadline.
    if (cancel.Raised()) {
        return connection;
    }
    if (!lookup) {
        connection.outcome = ConnectOutcome::TimedOut;
        return connection;
    }
    if (lookup->failure) {
        return *lookup->failure;
    }
    connection.outcome = ConnectOutcome::Refused;
    // Started once for all addresses: one refused after 30 ms and the next connected in 20 ms give
    // a connectMs of 50.
    const auto started = Clock::now();
    for (const addrinfo* candidate = lookup->found.get(); candidate != nullptr;
         candidate = candidate->ai_next) {
        connection = attempt(*candidate, deadline, cancel.Wake());
        if (connection.outcome == ConnectOutcome::Connected) {
            connection.peer = NumericAddress(*candidate);
            connection.connectMs = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started)
                    .count());
            break;
        }
        // The deadline and the cancel hold for all addresses, so trying another is pointless;
        // after Refused or Failed the next one is tried.
        if (connection.outcome == ConnectOutcome::TimedOut ||
            connection.outcome == ConnectOutcome::Cancelled) {
            break;
        }
    }
    return connection;
}

}  // namespace orv
