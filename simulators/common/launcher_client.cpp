#include "simulators/common/launcher_client.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <cstdlib>

namespace orv {

LauncherConnection::~LauncherConnection() {
    if (IsOpen()) {
        closesocket(static_cast<SOCKET>(m_Socket));
    }
}

bool LauncherConnection::IsOpen() const {
    return static_cast<SOCKET>(m_Socket) != INVALID_SOCKET;
}

bool LauncherConnection::Open() {
    if (IsOpen()) {
        return true;
    }
    const char* control = std::getenv("ORV_PROCESS_LAUNCHER");
    if (control == nullptr) {
        std::fprintf(stderr,
                     "ORV_PROCESS_LAUNCHER is not set: scripts/test-windows.sh starts the native "
                     "process-launcher that runs the simulators\n");
        return false;
    }
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    const SOCKET socket = started ? ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) : INVALID_SOCKET;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(std::atoi(control)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket == INVALID_SOCKET ||
        connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "cannot reach process-launcher on port %s\n", control);
        if (socket != INVALID_SOCKET) {
            closesocket(socket);
        }
        return false;
    }
    m_Socket = static_cast<uintptr_t>(socket);
    return true;
}

std::string LauncherConnection::Ask(const std::string& command) {
    if (!IsOpen()) {
        return {};
    }
    const SOCKET socket = static_cast<SOCKET>(m_Socket);
    const std::string line = command + "\n";
    for (size_t done = 0; done < line.size();) {
        const int n = send(socket, line.data() + done, static_cast<int>(line.size() - done), 0);
        if (n <= 0) {
            return {};
        }
        done += static_cast<size_t>(n);
    }
    std::string answer;
    for (char c = 0; recv(socket, &c, 1, 0) == 1;) {
        if (c == '\n') {
            return answer;
        }
        answer += c;
    }
    return {};
}

}  // namespace orv
