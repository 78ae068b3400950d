// POSIX sockets under the network line: a name lookup bounded in time on a thread of its own,
// a non-blocking connect, and the set-up exchange of an RFC 2217 server. Every wait of an open
// also ends when the thread's NetworkOpenCancel is cancelled.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

#include "serial/bounded_write_posix.h"
#include "serial/network/network_line.h"
#include "serial/network/network_open_cancel.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0 means that the deadline has been reached. With 0.3 ms left it gives 1; rounding
// down would give 0 and make callers time out early. A passed deadline also gives 0, not a
// negative number, which poll would take as waiting without end.
int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Read from the steady clock, so the time between a write and its answer is not disturbed when the
// system time is set.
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

// Wraps an errno value. Callers must pass it before another system call can overwrite errno.
PortOpenResult SystemError(int error) {
    return PortOpenResult::System(std::error_code(error, std::system_category()));
}

// The open's side of the thread's NetworkOpenCancel: a descriptor that becomes readable when
// the open is cancelled, for its polls (none, -1, which poll passes over, without a cancel).
class CancelSignal {
  public:
    // Without a cancel object the descriptor stays -1 and Raised stays false, so the waits need no
    // special case for an open that cannot be cancelled.
    explicit CancelSignal(NetworkOpenCancel* cancel) : m_Cancel(cancel) {
        if (m_Cancel == nullptr) {
            return;
        }
        m_Fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_Fd >= 0) {
            // The callback holds a copy of the descriptor number, so the descriptor must outlive
            // the watch. Nothing reads the eventfd back to zero: once written it stays readable,
            // and later polls of the same open return at once too.
            m_Watch.emplace(m_Cancel->OnCancel([fd = m_Fd] {
                const uint64_t one = 1;
                while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
                }
            }));
        }
    }
    ~CancelSignal() {
        // The order matters: closing first could let a wake that is still running write to a
        // closed descriptor, or to an unrelated one that has been given the same number.
        m_Watch.reset();  // its wake has finished: the descriptor may go
        if (m_Fd >= 0) {
            ::close(m_Fd);
        }
    }
    CancelSignal(const CancelSignal&) = delete;
    CancelSignal& operator=(const CancelSignal&) = delete;

    // Asks the cancel object itself and not the descriptor, so a cancel is recognised even if the
    // eventfd could not be created.
    bool Raised() const { return m_Cancel != nullptr && m_Cancel->Cancelled(); }
    int Descriptor() const { return m_Fd; }

  private:
    NetworkOpenCancel* m_Cancel;
    int m_Fd = -1;
    std::optional<NetworkOpenCancel::Watch> m_Watch;
};

enum class Waited { Ready, TimedOut, Cancelled, Failed };

// Waits up to `waitMs` for `events` on `fd` or the cancel, the cancel first when both came.
// Failed leaves errno set.
Waited WaitFor(int fd, short events, int waitMs, const CancelSignal& cancel) {
    // A negative descriptor in the second entry is ignored by poll, which then waits for the
    // socket alone.
    pollfd watched[] = {{fd, events, 0}, {cancel.Descriptor(), POLLIN, 0}};
    int status = 0;
    while ((status = poll(watched, std::size(watched), waitMs)) < 0 && errno == EINTR) {
    }
    if (cancel.Raised()) {
        return Waited::Cancelled;
    }
    if (status < 0) {
        return Waited::Failed;
    }
    // Ready also covers an error or hang-up on the socket, which poll reports without being asked.
    // The caller learns which it was from its next call on the socket.
    return status == 0 ? Waited::TimedOut : Waited::Ready;
}

// The result of a name lookup, shared with the thread that makes it: a lookup that outlives its
// bound finishes on its own and frees what it found.
struct Lookup {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    int status = 0;
    addrinfo* found = nullptr;
    // Runs when the last holder lets go, either the open or the lookup thread. The address list is
    // therefore valid just as long as a shared pointer to this object is held.
    ~Lookup() {
        if (found != nullptr) {
            freeaddrinfo(found);
        }
    }
};

// The lookup's result; null when the deadline passed or the open was cancelled first.
std::shared_ptr<Lookup> Resolve(const NetworkAddress& address, Clock::time_point deadline,
                                NetworkOpenCancel* cancel) {
    auto lookup = std::make_shared<Lookup>();
    // getaddrinfo has no time limit of its own, so it runs on a detached thread that the open can
    // leave behind. The host and port are copied into the thread because the caller's address may
    // be gone before the lookup ends.
    std::thread([lookup, host = address.host, port = std::to_string(address.port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Restricting the type to stream sockets keeps an address from being listed again for
        // other socket types.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int status = getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
        // The lock is taken after the slow call, so the waiting open can take it to time out or
        // cancel. The three fields change together under it, and a waiter that sees finished also
        // sees the status and the list.
        const std::lock_guard<std::mutex> guard(lookup->lock);
        lookup->status = status;
        lookup->found = found;
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    bool cancelled = false;
    std::optional<NetworkOpenCancel::Watch> watch;
    if (cancel != nullptr) {
        // The callback uses local variables by reference, so the watch is declared after them and
        // is destroyed before them. The lock below is declared later still and is released first,
        // which lets a wake in progress take it and finish before the watch goes.
        watch.emplace(cancel->OnCancel([&] {
            const std::lock_guard<std::mutex> guard(lookup->lock);
            cancelled = true;
            lookup->done.notify_all();
        }));
    }
    std::unique_lock<std::mutex> guard(lookup->lock);
    // The condition is tested once more at the deadline, so a lookup that finished just in time
    // still counts. A cancel wins over a finished lookup. Null stands for both a timeout and a
    // cancel, which is why Open checks the cancel before it looks at the pointer.
    if (!lookup->done.wait_until(guard, deadline, [&] { return lookup->finished || cancelled; }) ||
        cancelled) {
        return nullptr;
    }
    return lookup;
}

std::string NumericAddress(const sockaddr* address, socklen_t size) {
    char host[NI_MAXHOST] = {};
    // NI_NUMERICHOST formats the address without a reverse name lookup, which could block beyond
    // the open's bound. A failure gives an empty string and does not stop the connection.
    if (getnameinfo(address, size, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) {
        return {};
    }
    return host;
}

// What a server wrote before it closed the connection, as one line for the operator.
std::string ServerWords(const std::vector<uint8_t>& bytes) {
    std::string words;
    for (const uint8_t byte : bytes) {
        // Control and non-ASCII bytes are dropped and the text is limited to 120 characters. Line
        // ends become single spaces: "In use\r\nTry later.\r\n" turns into "In use Try later" once
        // the trailing space and full stop are trimmed.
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

}  // namespace

// The socket belongs to the line from here on. The Telnet decoder exists for an RFC 2217 port
// alone, and its absence is how the other methods recognise a raw line.
NetworkLine::NetworkLine(int socket, bool telnet)
    : m_Socket(socket), m_Telnet(telnet ? std::make_unique<TelnetStream>(true) : nullptr) {}

NetworkLine::~NetworkLine() {
    ::close(m_Socket);
}

// Connects to one of the addresses the lookup gave, in its order, within the deadline.
struct NetworkLineSetup {
    // -1 with `error` set on failure, ECANCELED when the open was cancelled.
    static int Connect(const addrinfo* candidates, Clock::time_point deadline,
                       const CancelSignal& cancel, int& error, std::string& peer) {
        // The answer for an empty candidate list. Otherwise each failing candidate overwrites it,
        // so the caller sees the error of the last one tried.
        error = ECONNREFUSED;
        for (const addrinfo* candidate = candidates; candidate != nullptr;
             candidate = candidate->ai_next) {
            const int fd = ::socket(candidate->ai_family,
                                    candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    candidate->ai_protocol);
            // The system may lack support for one address family, so the next candidate still gets
            // its chance.
            if (fd < 0) {
                error = errno;
                continue;
            }
            int status = ::connect(fd, candidate->ai_addr, candidate->ai_addrlen);
            // A non-blocking connect normally reports EINPROGRESS and goes on in the background.
            // The socket becomes writable when the attempt has ended, whether well or badly.
            if (status != 0 && errno == EINPROGRESS) {
                const Waited waited = WaitFor(fd, POLLOUT, MsLeft(deadline), cancel);
                // The deadline is shared by the whole open, so there is no time left for another
                // candidate and the search stops here. The same goes for a cancel.
                if (waited == Waited::TimedOut || waited == Waited::Cancelled) {
                    ::close(fd);
                    error = waited == Waited::Cancelled ? ECANCELED : ETIMEDOUT;
                    return -1;
                }
                // Writable alone does not prove a connection. SO_ERROR gives the outcome of the
                // attempt and stores it directly in the error that the caller receives; 0 means
                // connected.
                socklen_t size = sizeof error;
                status =
                    getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 ? 0 : -1;
            } else if (status != 0) {
                error = errno;
            }
            if (status == 0) {
                peer = NumericAddress(candidate->ai_addr, candidate->ai_addrlen);
                // Turns off the delay that TCP may add to gather small writes. Serial traffic is
                // often a few bytes followed by a wait for the answer, where that delay would be
                // felt on each exchange.
                const int on = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                return fd;
            }
            ::close(fd);
        }
        return -1;
    }

    // Waits for the server's part of the set-up: the com port option agreed and the line
    // settings confirmed (RFC 2217), or on a raw socket a short quiet time in which a server
    // that refuses the line says so and closes. False with `result` set otherwise.
    static bool Settle(NetworkLine& line, const NetworkAddress& address, uint32_t baud,
                       Clock::time_point deadline, const CancelSignal& cancel,
                       PortOpenResult& result) {
        std::vector<uint8_t> greeting;
        // The wait is scaled by the connect time: 20 ms gives 2 * 20 + 100 = 140 ms, or less if
        // the deadline comes first. Bytes that arrive do not end it, so option requests and a
        // refusal sent after them are both collected.
        if (line.m_Telnet) {
            // A Telnet server speaks first (its option requests, or its refusal and a close):
            // listen for a moment before saying anything.
            const auto listenUntil = std::min(
                deadline,
                Clock::now() + std::chrono::milliseconds(2 * line.m_SetupRoundTripMs + 100));
            line.m_HoldReplies = true;
            for (int waitMs = MsLeft(listenUntil); waitMs > 0; waitMs = MsLeft(listenUntil)) {
                const Waited waited = WaitFor(line.m_Socket, POLLIN, waitMs, cancel);
                if (waited == Waited::Cancelled) {
                    result = PortOpenResult::Failed(PortOpenCause::Cancelled);
                    return false;
                }
                // Earlier rounds have put the server's decoded text in m_Pending, so a close in
                // this window can be reported in the server's words, with a fixed text if it sent
                // none.
                if (waited == Waited::Ready && !line.Pull()) {
                    const std::string words = ServerWords(line.m_Pending);
                    result = Refused(address, words.empty() ? "it closed the connection" : words);
                    return false;
                }
            }
            // Ends the holding before the main loop, where Pull must answer further requests at
            // once. The collected answers are placed ahead of this side's own requests and leave
            // with them in a single send.
            line.m_HoldReplies = false;
            greeting = std::move(line.m_HeldReplies);
            const std::vector<uint8_t> requests = line.m_Telnet->Greeting();
            greeting.insert(greeting.end(), requests.begin(), requests.end());
        }
        // A raw line has nothing to negotiate, so a short silence is enough: a 20 ms connect gives
        // 2 * 20 + 50 = 90 ms. A Telnet line keeps the rest of the open's time for its exchange.
        const auto settleUntil =
            line.m_Telnet
                ? deadline
                : std::min(deadline, Clock::now() + std::chrono::milliseconds(
                                                        2 * line.m_SetupRoundTripMs + 50));
        if (cancel.Raised()) {
            result = PortOpenResult::Failed(PortOpenCause::Cancelled);
            return false;
        }
        // The greeting is empty on a raw line, so nothing is sent there. A send that stops short
        // would leave the negotiation cut in the middle, so it ends the set-up.
        if (!greeting.empty() &&
            line.SendWire(greeting.data(), static_cast<int>(greeting.size()), MsLeft(deadline)) !=
                static_cast<int>(greeting.size())) {
            result = Refused(address, "it closed the connection");
            return false;
        }
        bool settingsSent = false;
        Clock::time_point settingsSentAt;
        // Each round looks at what the decoder knows and then waits for more. The check comes
        // first because the listening window may already have brought the server's decision on the
        // com port option.
        for (;;) {
            if (line.m_Telnet && line.m_Telnet->ComPortRefused()) {
                result = Refused(address, "it does not offer RFC 2217 port control");
                return false;
            }
            if (line.m_Telnet && line.m_Telnet->ComPortAccepted() && !settingsSent) {
                const std::vector<uint8_t> settings = TelnetStream::LineSettings(baud);
                // Keeps a later round from sending the settings a second time, as the option stays
                // accepted. The time is taken before the send so that the measured round trip
                // covers the whole exchange.
                settingsSent = true;
                settingsSentAt = Clock::now();
                // Held for this block alone. Pull locks the same non-recursive mutex when it has
                // answers to send, so keeping it through the loop would block this thread on
                // itself.
                const std::lock_guard<std::mutex> guard(line.m_WriteLock);
                if (line.SendWire(settings.data(), static_cast<int>(settings.size()),
                                  MsLeft(deadline)) != static_cast<int>(settings.size())) {
                    result = Refused(address, "it closed the connection");
                    return false;
                }
            }
            // Answers can be spread over several reads, and the line is usable once stop size,
            // baud rate, data size and parity are all confirmed. The comparison that follows turns
            // a server that chose another value into a refusal with the difference as its reason.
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
            const int waitMs = MsLeft(settleUntil);
            // For a Telnet line the time ran out before the settings were confirmed. For a raw
            // line the same silence is the success case, and what the server sent meanwhile waits
            // in m_Pending for the first Read.
            if (waitMs == 0) {
                if (line.m_Telnet) {
                    result = NoAnswer(address);
                    return false;
                }
                return true;
            }
            const Waited waited = WaitFor(line.m_Socket, POLLIN, waitMs, cancel);
            if (waited == Waited::Cancelled) {
                result = PortOpenResult::Failed(PortOpenCause::Cancelled);
                return false;
            }
            if (waited == Waited::Failed) {
                result = SystemError(errno);
                return false;
            }
            if (waited == Waited::Ready && !line.Pull()) {
                const std::string words = ServerWords(line.m_Pending);
                result = Refused(address, words.empty() ? "it closed the connection" : words);
                return false;
            }
        }
    }
};

std::unique_ptr<NetworkLine> NetworkLine::Open(const NetworkAddress& address, uint32_t baud,
                                               int boundMs, PortOpenResult& result) {
    result = {};
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::milliseconds(boundMs);
    NetworkOpenCancel* const cancel = ThreadNetworkOpenCancel();
    // Lives until Open returns, so the connect and the set-up share one descriptor that a cancel
    // makes readable.
    const CancelSignal cancelled(cancel);
    const std::shared_ptr<Lookup> lookup = Resolve(address, deadline, cancel);
    // Comes before the null check: Resolve also returns null for a cancel, which would otherwise
    // be reported as a timeout.
    if (cancelled.Raised()) {
        result = PortOpenResult::Failed(PortOpenCause::Cancelled);
        return nullptr;
    }
    if (!lookup) {
        result = NoAnswer(address);
        return nullptr;
    }
    if (lookup->status == EAI_SYSTEM) {
        result = SystemError(errno);
        return nullptr;
    }
    if (lookup->status != 0) {
        result = PortOpenResult::Network(PortOpenCause::NoSuchHost, address.host);
        return nullptr;
    }
    // Started after the lookup, so name resolution does not count as network distance. A lookup of
    // 800 ms followed by a connect of 30 ms gives a round trip of 30 ms.
    const auto connectStarted = Clock::now();
    int error = 0;
    std::string peer;
    // The candidates belong to the lookup object, which this function holds until it returns. On
    // success the descriptor is handed over and the line below takes charge of it.
    const int fd = NetworkLineSetup::Connect(lookup->found, deadline, cancelled, error, peer);
    if (fd < 0) {
        // Connect reports a cancel and its own timeout through errno values, so these are sorted
        // out before the general system error.
        if (error == ECANCELED) {
            result = PortOpenResult::Failed(PortOpenCause::Cancelled);
        } else if (error == ETIMEDOUT) {
            result = NoAnswer(address);
        } else if (error == ECONNREFUSED) {
            result =
                PortOpenResult::Network(PortOpenCause::NetworkRefused, NetworkEndpoint(address));
        } else {
            result = SystemError(error);
        }
        return nullptr;
    }
    std::unique_ptr<NetworkLine> line(
        new NetworkLine(fd, address.kind == NetworkPortKind::Rfc2217));
    line->m_PeerAddress = peer;
    // Settle derives its waits from this value, so it has to be in place before the call. If the
    // settings exchange gives a better measure, Settle overwrites it, and the result is then
    // published for RoundTripMs.
    line->m_SetupRoundTripMs = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - connectStarted)
            .count());
    if (!NetworkLineSetup::Settle(*line, address, baud, deadline, cancelled, result)) {
        return nullptr;
    }
    line->m_RoundTripMs.store(line->m_SetupRoundTripMs, std::memory_order_relaxed);
    return line;
}

bool NetworkLine::Pull() {
    uint8_t chunk[2048];
    for (;;) {
        // One call takes at most 2048 bytes. What is left stays in the socket, which remains
        // readable and so brings the reader back.
        const ssize_t n = ::recv(m_Socket, chunk, sizeof chunk, 0);
        if (n > 0) {
            const auto size = static_cast<size_t>(n);
            if (!m_Telnet) {
                m_Pending.insert(m_Pending.end(), chunk, chunk + size);
                return true;
            }
            std::vector<uint8_t> replies;
            // Line data goes to m_Pending and protocol answers to the chosen reply buffer. During
            // the first listening window that buffer is m_HeldReplies, so the local one stays
            // empty and nothing is sent from here.
            m_Telnet->Receive(chunk, size, m_Pending, m_HoldReplies ? m_HeldReplies : replies);
            if (!replies.empty()) {
                const std::lock_guard<std::mutex> guard(m_WriteLock);
                SendWire(replies.data(), static_cast<int>(replies.size()), 0);
            }
            return true;
        }
        // Zero from recv is the peer's orderly close, whereas an empty non-blocking socket gives
        // EAGAIN and leaves the line open. Other errors, such as a reset, end the line like a
        // close.
        if (n == 0) {
            return false;
        }
        if (errno == EINTR) {
            continue;
        }
        // On Linux EWOULDBLOCK is EAGAIN.
        return errno == EAGAIN;
    }
}

int NetworkLine::Read(uint8_t* buffer, int size) {
    // The socket is read when no decoded data is left, so what arrived before a close reaches the
    // caller ahead of the -1. If a chunk held nothing but Telnet options, m_Pending stays empty
    // and the result is 0.
    if (m_Pending.empty() && !Pull()) {
        return -1;
    }
    if (!m_Pending.empty()) {
        // The exchange takes the write's time and clears it in one step, so later bytes of the
        // same answer do not count as another sample.
        const int64_t since = m_AwaitingSince.exchange(0, std::memory_order_relaxed);
        if (since != 0) {
            const int sample = static_cast<int>((NowMicroseconds() - since) / 1000);
            const int estimate = m_RoundTripMs.load(std::memory_order_relaxed);
            // Smooths the estimate with a weight of one eighth for the new sample: 20 ms followed
            // by a sample of 100 ms gives (7 * 20 + 100) / 8 = 30 ms. A single slow answer
            // therefore moves it just a little.
            m_RoundTripMs.store(estimate == 0 ? sample : (7 * estimate + sample) / 8,
                                std::memory_order_relaxed);
        }
    }
    const int count = std::min(size, static_cast<int>(m_Pending.size()));
    std::memcpy(buffer, m_Pending.data(), static_cast<size_t>(count));
    // Bytes beyond the caller's buffer stay at the front of m_Pending in their order, and
    // HasPending reports them for the next call.
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + count);
    return count;
}

int NetworkLine::SendWire(const uint8_t* wire, int size, int boundMs) {
    return WriteWithin(m_Socket, DescriptorKind::Socket, wire, size, boundMs);
}

int NetworkLine::WriteBlock(const uint8_t* bytes, int size, int boundMs) {
    const std::lock_guard<std::mutex> guard(m_WriteLock);
    int64_t none = 0;
    // Stores the time if the reader has taken the previous one. A second write before the answer
    // leaves the first time in place, so the sample covers the full wait.
    m_AwaitingSince.compare_exchange_strong(none, NowMicroseconds(), std::memory_order_relaxed);
    // A lone first half of a doubled byte is on the wire, and its partner has to follow before
    // other data or the server would misread the stream. If there is still no room, the 0 tells
    // the caller to offer the same block again.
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
    // Walks the data and its wire form in step. For FF 41 the wire form is FF FF 41: with 1 byte
    // sent, FF counts as written, its second half is stored and the result is 1. With 2 sent the
    // result is 1 with nothing stored, and with 3 it is 2.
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
