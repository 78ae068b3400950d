// A network open stopped by its NetworkOpenCancel: at once, whatever it waits for (a connect
// nobody answers, a server that takes the connection and says nothing), with nothing left open;
// an open begun after the cancel connects nowhere.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "serial/network/network_line.h"
#include "serial/network/network_open_cancel.h"
#include "serial/tests/link/link_recorder.h"
#include "simulators/common/testing/unanswered_port.h"

namespace orv {
namespace {

// Far longer than any wait of these tests: an open that ends did not wait for its bound.
constexpr int kLongBoundMs = 60000;

// A loopback listener that never accepts by itself.
class Listener {
  public:
    Listener() {
        m_Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (m_Fd >= 0 && bind(m_Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(m_Fd, 4) == 0 &&
            getsockname(m_Fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            m_Port = ntohs(address.sin_port);
        }
    }
    ~Listener() { close(m_Fd); }
    uint16_t Port() const { return m_Port; }
    // A connection waits to be accepted.
    bool Pending() const {
        pollfd readable{m_Fd, POLLIN, 0};
        return poll(&readable, 1, 0) == 1;
    }
    int Accept() const { return accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC); }

  private:
    int m_Fd = -1;
    uint16_t m_Port = 0;
};

// Everything the far end of `fd` sends until it closes the connection; false when it is still
// open after the links' deadline.
bool ReadToEnd(int fd, std::string& received) {
    const auto deadline = std::chrono::steady_clock::now() + kLinkDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 100) != 1) {
            continue;
        }
        char chunk[256];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return n == 0;
        }
        received.append(chunk, static_cast<size_t>(n));
    }
    return false;
}

// Opens `address` on a thread of its own, cancels once `ready` holds and gives what came of the
// open, which must end at once after the cancel.
PortOpenResult OpenCancelledWhen(const NetworkAddress& address,
                                 const std::function<bool()>& ready) {
    NetworkOpenCancel cancel;
    std::promise<PortOpenResult> ended;
    std::future<PortOpenResult> result = ended.get_future();
    std::thread opener([&] {
        const NetworkOpenCancelScope scope(cancel);
        PortOpenResult opened;
        const std::unique_ptr<NetworkLine> line =
            NetworkLine::Open(address, 57600, kLongBoundMs, opened);
        ended.set_value(line ? PortOpenResult() : opened);
    });
    EXPECT_TRUE(Eventually(ready)) << "the open never reached the wait";
    cancel.Cancel();
    EXPECT_EQ(result.wait_for(kLinkDeadline), std::future_status::ready)
        << "the open went on after the cancel";
    opener.join();
    return result.get();
}

constexpr NetworkPortKind kBothKinds[] = {NetworkPortKind::Rfc2217, NetworkPortKind::RawSocket};

TEST(NetworkOpenCancel, AnUnansweredConnectStops) {
    for (const NetworkPortKind kind : kBothKinds) {
        UnansweredPort server;
        ASSERT_TRUE(server.Start());
        const PortOpenResult result = OpenCancelledWhen({kind, "127.0.0.1", server.Port()},
                                                        [&] { return server.ConnectWaiting(); });
        EXPECT_EQ(result.cause, PortOpenCause::Cancelled) << PortOpenText(result);
        EXPECT_FALSE(server.ConnectWaiting()) << "the connect was left waiting";
    }
}

// The server takes the connection and never speaks: the line's set-up waits for it.
TEST(NetworkOpenCancel, ASetUpThatIsNotAnsweredStopsWithTheConnectionClosed) {
    Listener listener;
    ASSERT_NE(listener.Port(), 0);
    int server = -1;
    const PortOpenResult result =
        OpenCancelledWhen({NetworkPortKind::Rfc2217, "127.0.0.1", listener.Port()}, [&] {
            if (server < 0 && listener.Pending()) {
                server = listener.Accept();
            }
            return server >= 0;
        });
    EXPECT_EQ(result.cause, PortOpenCause::Cancelled) << PortOpenText(result);
    std::string received;
    EXPECT_TRUE(ReadToEnd(server, received)) << "the connection was left open";
    close(server);
}

TEST(NetworkOpenCancel, AnOpenAfterTheCancelConnectsNowhere) {
    for (const NetworkPortKind kind : kBothKinds) {
        Listener listener;
        ASSERT_NE(listener.Port(), 0);
        NetworkOpenCancel cancel;
        cancel.Cancel();
        const NetworkOpenCancelScope scope(cancel);
        PortOpenResult result;
        EXPECT_EQ(
            NetworkLine::Open({kind, "127.0.0.1", listener.Port()}, 57600, kLongBoundMs, result),
            nullptr);
        EXPECT_EQ(result.cause, PortOpenCause::Cancelled);
        EXPECT_FALSE(listener.Pending());
    }
}

}  // namespace
}  // namespace orv
