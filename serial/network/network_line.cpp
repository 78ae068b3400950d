// The network line over the system's sockets (network_socket.h): the open within its bound,
// the set-up exchange of an RFC 2217 server, and the line data's way through the Telnet framing.
// Every wait of an open also ends when the thread's NetworkOpenCancel is cancelled.
#include <algorithm>
#include <chrono>
#include <cstring>

#include "serial/network/network_line.h"
#include "serial/network/network_socket.h"
#include "serial/network/socket_steps.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// Microseconds on the steady clock, so a change of the wall clock cannot distort a measured round
// trip. The number has meaning just as a difference from another reading of this function.
int64_t NowMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
        .count();
}

PortOpenResult NoAnswer(const NetworkAddress& address) {
    return PortOpenResult::Network(PortOpenCause::TimedOut, NetworkEndpoint(address));
}

PortOpenResult Refused(const NetworkAddress& address, std::string why) {
    return PortOpenResult::Network(PortOpenCause::ServerRefused, NetworkEndpoint(address),
                                   std::move(why));
}

PortOpenResult Cancelled() {
    return PortOpenResult::Failed(PortOpenCause::Cancelled);
}

// Turns an unsuccessful connect into the result of the open. An unknown host is reported with the
// host alone, while a refusal or a timeout names the endpoint. Connected is listed to complete the
// switch; Open rules it out before calling this.
PortOpenResult ConnectFailure(const SocketConnection& connection, const NetworkAddress& address) {
    switch (connection.outcome) {
        case ConnectOutcome::Cancelled:
            return Cancelled();
        case ConnectOutcome::NoSuchHost:
            return PortOpenResult::Network(PortOpenCause::NoSuchHost, address.host);
        case ConnectOutcome::Refused:
            return PortOpenResult::Network(PortOpenCause::NetworkRefused, NetworkEndpoint(address));
        case ConnectOutcome::TimedOut:
            return NoAnswer(address);
        case ConnectOutcome::Connected:
        case ConnectOutcome::Failed:
            break;
    }
    return PortOpenResult::System(connection.error);
}

// What a server wrote before it closed the connection, as one line for the operator.
std::string ServerWords(const std::vector<uint8_t>& bytes) {
    std::string words;
    for (const uint8_t byte : bytes) {
        // Printable ASCII is kept up to 120 characters and a line end becomes one space. For
        // example "\r\nPort in use.\r\n" gives "Port in use": the leading line end is skipped
        // because nothing was kept yet, the final pair adds one space, and the loop below trims
        // that space and the full stop.
        if (byte >= 0x20 && byte < 0x7F && words.size() < 120) {
            words.push_back(static_cast<char>(byte));
        } else if ((byte == '\r' || byte == '\n') && !words.empty() && words.back() != ' ') {
            words.push_back(' ');
        }
    }
    while (!words.empty() && (words.back() == ' ' || words.back() == '.')) {
        words.pop_back();
    }
    return words;
}

// Takes the decoded bytes received so far, so on a Telnet line the option exchange does not show
// up in the message. A server that closed without readable text gets the fixed wording, which
// keeps the reason from being empty.
PortOpenResult ClosedDuringSetUp(const NetworkAddress& address, const std::vector<uint8_t>& said) {
    const std::string words = ServerWords(said);
    return Refused(address, words.empty() ? "it closed the connection" : words);
}

}  // namespace

// Takes ownership of a connected socket. A null m_Telnet is what marks a raw line in the rest of
// the class, so the choice made here holds for the life of the line.
NetworkLine::NetworkLine(SocketHandle socket, bool telnet)
    : m_Socket(socket), m_Telnet(telnet ? std::make_unique<TelnetStream>(true) : nullptr) {}

NetworkLine::~NetworkLine() {
    CloseSocket(m_Socket);
}

struct NetworkLineSetup {
    // Waits for the server's part of the set-up: the com port option agreed and the line
    // settings confirmed (RFC 2217), or on a raw socket a short quiet time in which a server
    // that refuses the line says so and closes. False with `result` set otherwise.
    static bool Settle(NetworkLine& line, const NetworkAddress& address, uint32_t baud,
                       Clock::time_point deadline, const OpenCancelWake& cancel,
                       PortOpenResult& result) {
        std::vector<uint8_t> greeting;
        // The window grows with the distance to the server: a connect that took 30 ms gives 2 * 30
        // + 100 = 160 ms, cut short by the open's deadline. The loop runs the window to its end
        // even after bytes arrived, so a refusal that follows the option requests is still picked
        // up.
        if (line.m_Telnet) {
            // A Telnet server speaks first (its option requests, or its refusal and a close):
            // listen for a moment before saying anything.
            const auto listenUntil = std::min(
                deadline,
                Clock::now() + std::chrono::milliseconds(2 * line.m_SetupRoundTripMs + 100));
            line.m_HoldReplies = true;
            for (int waitMs = MsUntil(listenUntil); waitMs > 0; waitMs = MsUntil(listenUntil)) {
                const SocketWait wait = WaitReadable(line.m_Socket, waitMs, cancel.Wake());
                if (wait == SocketWait::Woken || cancel.Raised()) {
                    result = Cancelled();
                    return false;
                }
                // Pull returns false when the connection ended. The bytes taken in by earlier
                // rounds are in m_Pending by then and supply the server's own words for the
                // result.
                if (wait == SocketWait::Readable && !line.Pull()) {
                    result = ClosedDuringSetUp(address, line.m_Pending);
                    return false;
                }
            }
            // From here on Pull sends its answers itself. The held answers go first in the
            // greeting and this side's own requests after them, so both leave in one send.
            line.m_HoldReplies = false;
            greeting = std::move(line.m_HeldReplies);
            const std::vector<uint8_t> requests = line.m_Telnet->Greeting();
            greeting.insert(greeting.end(), requests.begin(), requests.end());
        }
        // A Telnet line must finish its negotiation and may use the whole remaining time. A raw
        // line has no exchange to wait for, so silence ends its wait early: with a 30 ms connect,
        // after 2 * 30 + 50 = 110 ms.
        const auto settleUntil =
            line.m_Telnet
                ? deadline
                : std::min(deadline, Clock::now() + std::chrono::milliseconds(
                                                        2 * line.m_SetupRoundTripMs + 50));
        // Checked again right before the first bytes go out, because a cancelled open must not
        // send anything more.
        if (cancel.Raised()) {
            result = Cancelled();
            return false;
        }
        if (!greeting.empty() &&
            line.SendWire(greeting.data(), static_cast<int>(greeting.size()), MsUntil(deadline)) !=
                static_cast<int>(greeting.size())) {
            result = Refused(address, "it closed the connection");
            return false;
        }
        bool settingsSent = false;
        Clock::time_point settingsSentAt;
        // The state is examined before the wait, since the listening window above may already have
        // taken in the server's answer. Waiting first would then sit idle for bytes that have
        // already come.
        for (;;) {
            if (line.m_Telnet && line.m_Telnet->ComPortRefused()) {
                result = Refused(address, "it does not offer RFC 2217 port control");
                return false;
            }
            // The line settings make sense to the server once it has agreed to the com port
            // option. The flag is set with the send because ComPortAccepted can stay true on later
            // rounds, which would otherwise send the settings again.
            if (line.m_Telnet && line.m_Telnet->ComPortAccepted() && !settingsSent) {
                const std::vector<uint8_t> settings = TelnetStream::LineSettings(baud);
                settingsSent = true;
                settingsSentAt = Clock::now();
                // The guard ends with this block. Pull takes the same mutex to send its answers,
                // and a std::mutex cannot be locked twice by one thread, so it must be free before
                // the loop gets there.
                const std::lock_guard<std::mutex> guard(line.m_WriteLock);
                if (line.SendWire(settings.data(), static_cast<int>(settings.size()),
                                  MsUntil(deadline)) != static_cast<int>(settings.size())) {
                    result = Refused(address, "it closed the connection");
                    return false;
                }
            }
            // The four answers may arrive in different reads, so the loop goes on until each of
            // them is there. Then the confirmed values are compared with the requested ones; an
            // empty mismatch means that they agree.
            if (settingsSent && line.m_Telnet->Answers().stopSize &&
                line.m_Telnet->Answers().baud && line.m_Telnet->Answers().dataSize &&
                line.m_Telnet->Answers().parity) {
                const std::string mismatch = line.m_Telnet->SettingsMismatch(baud);
                if (!mismatch.empty()) {
                    result = Refused(address, mismatch);
                    return false;
                }
                // The line settings' answers took the set-up's round trip through every relay.
                line.m_SetupRoundTripMs =
                    static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         Clock::now() - settingsSentAt)
                                         .count());
                return true;
            }
            const int waitMs = MsUntil(settleUntil);
            // Running out of time means opposite things here. A Telnet server that has not
            // confirmed the settings has failed the set-up, while a raw server that stayed quiet
            // and connected has accepted the line. Bytes a raw server did send remain in m_Pending
            // for the first Read.
            if (waitMs == 0) {
                if (line.m_Telnet) {
                    result = NoAnswer(address);
                    return false;
                }
                return true;
            }
            const SocketWait wait = WaitReadable(line.m_Socket, waitMs, cancel.Wake());
            if (wait == SocketWait::Woken || cancel.Raised()) {
                result = Cancelled();
                return false;
            }
            if (wait == SocketWait::Failed) {
                result = PortOpenResult::System(LastSocketError());
                return false;
            }
            if (wait == SocketWait::Readable && !line.Pull()) {
                result = ClosedDuringSetUp(address, line.m_Pending);
                return false;
            }
        }
    }
};

std::unique_ptr<NetworkLine> NetworkLine::Open(const NetworkAddress& address, uint32_t baud,
                                               int boundMs, PortOpenResult& result) {
    result = {};
    const auto deadline = Clock::now() + std::chrono::milliseconds(boundMs);
    // Made before the connect and kept until the return, so that the connect and the set-up watch
    // the same cancel.
    const OpenCancelWake cancel(ThreadNetworkOpenCancel());
    SocketConnection connection = ConnectSocket(address, deadline, cancel);
    if (connection.outcome != ConnectOutcome::Connected) {
        result = ConnectFailure(connection, address);
        return nullptr;
    }
    // The line owns the socket from here, so the failure return below closes it through the
    // destructor. The constructor is private, which rules out std::make_unique.
    std::unique_ptr<NetworkLine> line(
        new NetworkLine(connection.socket, address.kind == NetworkPortKind::Rfc2217));
    line->m_PeerAddress = std::move(connection.peer);
    // Must be set before Settle, which sizes its waits from it. On a Telnet line Settle replaces
    // it with the time the settings took to be confirmed, and that later value is what RoundTripMs
    // starts from.
    line->m_SetupRoundTripMs = connection.connectMs;
    if (!NetworkLineSetup::Settle(*line, address, baud, deadline, cancel, result)) {
        return nullptr;
    }
    line->m_RoundTripMs.store(line->m_SetupRoundTripMs, std::memory_order_relaxed);
    return line;
}

std::unique_ptr<NetworkLine> NetworkLine::OpenNamed(const std::string& portName, uint32_t baud,
                                                    PortOpenResult& result) {
    // A name that does not parse ends here, before a connection is tried.
    const std::optional<NetworkAddress> address = ParseNetworkPortName(portName);
    if (!address) {
        result = PortOpenResult::Failed(PortOpenCause::BadNetworkName);
        return nullptr;
    }
    return Open(*address, baud, kNetworkOpenBoundMs, result);
}

bool NetworkLine::Pull() {
    uint8_t chunk[2048];
    const int n = ReceiveSome(m_Socket, chunk, static_cast<int>(sizeof chunk));
    // Zero means nothing to read at the moment and leaves the line open; a negative count means
    // that the connection has ended.
    if (n <= 0) {
        return n == 0;
    }
    const auto size = static_cast<size_t>(n);
    if (!m_Telnet) {
        m_Pending.insert(m_Pending.end(), chunk, chunk + size);
        return true;
    }
    std::vector<uint8_t> replies;
    // The decoder appends line data to m_Pending and puts its answers to option requests in the
    // other buffer. One chunk can yield answers and no line data, so success here does not promise
    // that m_Pending holds something.
    m_Telnet->Receive(chunk, size, m_Pending, m_HoldReplies ? m_HeldReplies : replies);
    if (!replies.empty()) {
        const std::lock_guard<std::mutex> guard(m_WriteLock);
        // The bound of 0 keeps the reader from waiting for room in the socket. The lock keeps this
        // send apart from a block the writer is sending.
        SendWire(replies.data(), static_cast<int>(replies.size()), 0);
    }
    return true;
}

int NetworkLine::Read(uint8_t* buffer, int size) {
    // Decoded data is handed out before the socket is looked at again, so bytes that came ahead of
    // a close are delivered first and the -1 follows on a later call.
    if (m_Pending.empty() && !Pull()) {
        return -1;
    }
    if (!m_Pending.empty()) {
        // Taking the time and clearing it in one step lets one sample come from the first line
        // data after a write. Telnet answers without line data leave m_Pending empty and so do not
        // end the measurement.
        const int64_t since = m_AwaitingSince.exchange(0, std::memory_order_relaxed);
        if (since != 0) {
            const int sample = static_cast<int>((NowMicroseconds() - since) / 1000);
            const int estimate = m_RoundTripMs.load(std::memory_order_relaxed);
            // A new sample counts for one eighth: an estimate of 40 ms and a sample of 80 ms give
            // (7 * 40 + 80) / 8 = 45 ms. An estimate of 0 is replaced outright.
            m_RoundTripMs.store(estimate == 0 ? sample : (7 * estimate + sample) / 8,
                                std::memory_order_relaxed);
        }
    }
    const int count = std::min(size, static_cast<int>(m_Pending.size()));
    std::memcpy(buffer, m_Pending.data(), static_cast<size_t>(count));
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + count);
    return count;
}

int NetworkLine::SendWire(const uint8_t* wire, int size, int boundMs) {
    return SendWithin(m_Socket, wire, size, boundMs);
}

int NetworkLine::WriteBlock(const uint8_t* bytes, int size, int boundMs) {
    const std::lock_guard<std::mutex> guard(m_WriteLock);
    int64_t none = 0;
    // Sets the time if none is pending, so several writes before an answer are measured from the
    // first of them.
    m_AwaitingSince.compare_exchange_strong(none, NowMicroseconds(), std::memory_order_relaxed);
    // The rest of a cut pair must go ahead of new data, or the server would take the next byte for
    // part of a Telnet command. While it cannot be sent, 0 tells the caller that none of this
    // block was taken.
    if (!m_WireRest.empty()) {
        const int sent = SendWire(m_WireRest.data(), static_cast<int>(m_WireRest.size()), boundMs);
        if (sent < 0) {
            return -1;
        }
        m_WireRest.erase(m_WireRest.begin(), m_WireRest.begin() + sent);
        if (!m_WireRest.empty()) {
            return 0;
        }
    }
    if (!m_Telnet) {
        return SendWire(bytes, size, boundMs);
    }
    std::vector<uint8_t> wire;
    TelnetStream::Escape(bytes, static_cast<size_t>(size), wire);
    const int sent = SendWire(wire.data(), static_cast<int>(wire.size()), boundMs);
    if (sent < 0) {
        return -1;
    }
    // Count the data bytes whose wire form went out; a doubled IAC cut after its first byte
    // counts as written, and its second byte goes out first next time.
    int data = 0;
    int onWire = 0;
    // For the data 41 FF 42 the wire form is 41 FF FF 42. If 2 bytes went out, 41 is counted, then
    // FF needs 2 but has 1, so its second half is kept and the result is 2. With 3 bytes sent the
    // result is also 2 and nothing is kept.
    while (data < size && onWire < sent) {
        const int width = bytes[data] == 0xFF ? 2 : 1;
        if (onWire + width > sent) {
            m_WireRest.push_back(0xFF);
        }
        onWire += width;
        ++data;
    }
    return data;
}

}  // namespace orv
