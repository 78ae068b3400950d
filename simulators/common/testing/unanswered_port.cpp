#include "simulators/common/testing/unanswered_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace orv {

namespace {

// Whether /proc/net/tcp holds a connect to loopback `port` that waits for the server's answer.
// Its lines: "sl local_address rem_address st ...", an address as hex "0100007F:1C91", the
// state as hex (02 SYN_SENT).
bool ConnectWaitsOnLoopback(uint16_t port) {
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, far, state;
        fields >> slot >> local >> far >> state;
        if (far == wanted && state == "02") {
            return true;
        }
    }
    return false;
}

}  // namespace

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
