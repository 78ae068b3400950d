#include "simulators/common/testing/ser2net_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace orv {

namespace {

constexpr const char* kSer2net = "/usr/sbin/ser2net";

}  // namespace

uint16_t FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return 0;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

namespace {

// Whether /proc/net/tcp holds a socket in `state` whose local (or, with `remote`, far) address
// is loopback `port`. Its lines: "sl local_address rem_address st ...", an address as hex
// "0100007F:1C91", the state as hex (0A LISTEN, 02 SYN_SENT).
bool LoopbackSocketIn(const char* state, uint16_t port, bool remote) {
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, far, st;
        fields >> slot >> local >> far >> st;
        if ((remote ? far : local) == wanted && st == state) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ListensOnLoopback(uint16_t port) {
    return LoopbackSocketIn("0A", port, false);
}

bool ConnectWaitsOnLoopback(uint16_t port) {
    return LoopbackSocketIn("02", port, true);
}

Ser2netServer::Ser2netServer() : m_Folder("ser2net") {}

bool Ser2netServer::Start(const std::string& devicePath, Ser2netMode mode, bool kickOldUser,
                          const std::string& lineSettings, uint16_t port) {
    m_Mode = mode;
    m_Port = port != 0 ? port : FreeLoopbackPort();
    if (!m_Folder.Made() || m_Port == 0 || access(kSer2net, X_OK) != 0) {
        return false;
    }
    const std::string config = m_Folder.File("ser2net.yaml");
    {
        std::ofstream out(config);
        out << "connection: &line\n"
            << "    accepter: " << (mode == Ser2netMode::Rfc2217 ? "telnet(rfc2217),tcp," : "tcp,")
            << "127.0.0.1," << m_Port << "\n"
            << "    connector: serialdev," << devicePath << "," << lineSettings << ",local\n"
            << "    options:\n"
            << "      kickolduser: " << (kickOldUser ? "true" : "false") << "\n";
        if (!out) {
            return false;
        }
    }
    if (!m_Process.Start({kSer2net, "-n", "-c", config, "-P", m_Folder.File("pid")}, true)) {
        return false;
    }
    // ser2net says nothing when it is ready; it is once its port listens.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ListensOnLoopback(m_Port)) {
        if (std::chrono::steady_clock::now() > deadline || m_Process.WaitExit({})) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string Ser2netServer::PortName() const {
    return std::string(m_Mode == Ser2netMode::Rfc2217 ? "rfc2217://" : "socket://") +
           "127.0.0.1:" + std::to_string(m_Port);
}

}  // namespace orv
