#include "simulators/common/testing/unanswered_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "simulators/common/testing/ser2net_server.h"

namespace orv {

UnansweredPort::~UnansweredPort() {
    for (const int fd : {m_Filler, m_Listener}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool UnansweredPort::Start() {
    m_Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // A backlog of 0 holds one connection that is not accepted yet.
    if (m_Listener < 0 ||
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_Listener, 0) != 0 ||
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return false;
    }
    m_Port = ntohs(address.sin_port);
    m_Filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return m_Filler >= 0 &&
           ::connect(m_Filler, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool UnansweredPort::ConnectWaiting() const {
    return ConnectWaitsOnLoopback(m_Port);
}

}  // namespace orv
