/*
 * Keeps one blocking TCP connection in m_Socket: Connect makes it, Ask sends a line and reads the
 * reply over it, and the destructor closes it.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "serial/testing/loopback_lines.h"

namespace orv {

LoopbackLines::~LoopbackLines() {
    if (IsOpen()) {
        closesocket(static_cast<SOCKET>(m_Socket));
    }
}

bool LoopbackLines::IsOpen() const {
    return static_cast<SOCKET>(m_Socket) != INVALID_SOCKET;
}

bool LoopbackLines::Connect(int port) {
    if (IsOpen()) {
        return true;
    }
    // Winsock must be started before the first socket call; the static does it once per process
    // and keeps the result, so after a failed start every later Connect returns false.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    const SOCKET socket = started ? ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) : INVALID_SOCKET;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<u_short>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket == INVALID_SOCKET ||
        connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (socket != INVALID_SOCKET) {
            closesocket(socket);
        }
        return false;
    }
    m_Socket = static_cast<uintptr_t>(socket);
    return true;
}

std::string LoopbackLines::Ask(const std::string& command) {
    if (!IsOpen()) {
        return {};
    }
    const SOCKET socket = static_cast<SOCKET>(m_Socket);
    const std::string line = command + "\n";
    // send may take only part of the line, so the rest is offered again from where it stopped.
    for (size_t done = 0; done < line.size();) {
        const int n = send(socket, line.data() + done, static_cast<int>(line.size() - done), 0);
        if (n <= 0) {
            return {};
        }
        done += static_cast<size_t>(n);
    }
    std::string answer;
    // Reading single bytes leaves whatever follows the newline for the next Ask. A connection that
    // ends before the newline gives an empty string, not the partial answer.
    for (char c = 0; recv(socket, &c, 1, 0) == 1;) {
        if (c == '\n') {
            return answer;
        }
        answer += c;
    }
    return {};
}

}  // namespace orv
