// serial-peer: the far end of a serial line for the Windows build's link tests under Wine. It
// holds the master side of a pseudo-terminal, keeps a symbolic link to the slave side at --link
// (a COM port in the Wine prefix's dosdevices folder) and does what a test asks over a loopback
// TCP connection, one line per command:
//   RENEW            a fresh pseudo-terminal behind the link      -> OK <slave path>
//   SEND <hex>       writes the bytes to the line                 -> OK
//   RECV <n> <ms>    reads until n bytes came or ms passed        -> DATA <hex>
//   HANGUP           closes the master: the device is gone        -> OK
//   SETTINGS         the slave's speed and framing                -> SETTINGS <baud> <bits>
//   <parity> <stop2>
// Errors answer "ERR <text>". It prints "serial-peer: control port <port>" once it listens and
// runs until it is terminated.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "serial/testing/loopback_lines.h"
#include "serial/tests/peer/hex_text.h"

namespace {

using orv::peer::FromHex;
using orv::peer::Hex;

int g_Master = -1;
std::string g_Link;

void HangUp() {
    if (g_Master >= 0) {
        close(g_Master);
        g_Master = -1;
    }
}

bool Renew(std::string& slave) {
    HangUp();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        if (master >= 0) {
            close(master);
        }
        return false;
    }
    slave = ptsname(master);
    const std::string temporary = g_Link + ".new";
    unlink(temporary.c_str());
    if (symlink(slave.c_str(), temporary.c_str()) != 0 ||
        rename(temporary.c_str(), g_Link.c_str()) != 0) {
        close(master);
        return false;
    }
    g_Master = master;
    return true;
}

bool SendAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EAGAIN) {
            pollfd room{fd, POLLOUT, 0};
            poll(&room, 1, 1000);
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::vector<uint8_t> Receive(size_t count, int limitMs) {
    std::vector<uint8_t> bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (bytes.size() < count && g_Master >= 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{g_Master, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) {
            break;
        }
        uint8_t buffer[4096];
        const ssize_t n = read(g_Master, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (n <= 0) {
            // EIO: no slave open right now; wait for the rest of the time instead of spinning.
            poll(nullptr, 0, static_cast<int>(std::min<long>(left.count(), 10)));
            continue;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

uint32_t BaudOf(speed_t speed) {
    const std::pair<speed_t, uint32_t> pairs[] = {{B9600, 9600},     {B19200, 19200},
                                                  {B38400, 38400},   {B57600, 57600},
                                                  {B115200, 115200}, {B230400, 230400}};
    for (const auto& [s, baud] : pairs) {
        if (s == speed) {
            return baud;
        }
    }
    return 0;
}

std::string Answer(const std::string& line) {
    const size_t space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (command == "RENEW") {
        std::string slave;
        return Renew(slave) ? "OK " + slave : "ERR no pseudo-terminal";
    }
    if (command == "HANGUP") {
        HangUp();
        return "OK";
    }
    if (g_Master < 0) {
        return "ERR no line";
    }
    if (command == "SEND") {
        std::vector<uint8_t> bytes;
        if (!FromHex(rest, bytes)) {
            return "ERR bad hex";
        }
        return SendAll(g_Master, bytes.data(), bytes.size()) ? "OK" : "ERR write failed";
    }
    if (command == "RECV") {
        unsigned long count = 0;
        int limitMs = 0;
        if (std::sscanf(rest.c_str(), "%lu %d", &count, &limitMs) != 2) {
            return "ERR bad RECV";
        }
        return "DATA " + Hex(Receive(count, limitMs));
    }
    if (command == "SETTINGS") {
        termios settings{};
        if (tcgetattr(g_Master, &settings) != 0) {
            return "ERR tcgetattr";
        }
        const int bits = (settings.c_cflag & CSIZE) == CS8   ? 8
                         : (settings.c_cflag & CSIZE) == CS7 ? 7
                                                             : 0;
        return "SETTINGS " + std::to_string(BaudOf(cfgetospeed(&settings))) + " " +
               std::to_string(bits) + " " + ((settings.c_cflag & PARENB) ? "1" : "0") + " " +
               ((settings.c_cflag & CSTOPB) ? "1" : "0");
    }
    return "ERR unknown command";
}

void Serve(int client) {
    std::string pending;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) {
            return;
        }
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            const std::string answer = Answer(line) + "\n";
            if (!SendAll(client, reinterpret_cast<const uint8_t*>(answer.data()), answer.size())) {
                return;
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--link") == 0) {
            g_Link = argv[i + 1];
        }
    }
    if (g_Link.empty()) {
        std::fprintf(stderr, "usage: serial-peer --link PATH\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    std::string slave;
    if (!Renew(slave)) {
        std::perror("serial-peer: pseudo-terminal");
        return 1;
    }
    unsigned port = 0;
    const int listener = orv::ListenOnLoopback(port);
    if (listener < 0) {
        std::perror("serial-peer: socket");
        return 1;
    }
    std::printf("serial-peer: control port %u\n", port);
    std::fflush(stdout);
    for (;;) {
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            Serve(client);
            close(client);
        }
    }
}
