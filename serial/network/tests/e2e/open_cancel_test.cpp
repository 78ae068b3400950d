// A network open stopped by its NetworkOpenCancel: a connect nobody answers ends at once with
// nothing left waiting; an open begun after the cancel connects nowhere. The set-up's waits
// stopped by the cancel are tested in both builds (../network_line_test.cpp).
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "serial/network/network_line.h"
#include "serial/network/network_open_cancel.h"
#include "serial/network/tests/cancelled_open.h"
#include "serial/tests/link/link_recorder.h"
#include "simulators/common/testing/unanswered_port.h"

namespace orv {
namespace {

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

  private:
    int m_Fd = -1;
    uint16_t m_Port = 0;
};

constexpr NetworkPortKind kBothKinds[] = {NetworkPortKind::Rfc2217, NetworkPortKind::RawSocket};

TEST(NetworkOpenCancel, AnUnansweredConnectStops) {
    for (const NetworkPortKind kind : kBothKinds) {
        UnansweredPort server;
        ASSERT_TRUE(server.Start());
        const PortOpenResult result = OpenCancelledAfter({kind, "127.0.0.1", server.Port()}, [&] {
            return Eventually([&] { return server.ConnectWaiting(); });
        });
        EXPECT_EQ(result.cause, PortOpenCause::Cancelled) << PortOpenText(result);
        EXPECT_FALSE(server.ConnectWaiting()) << "the connect was left waiting";
    }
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
