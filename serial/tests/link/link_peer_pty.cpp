// The line's far end natively: the master side of a pseudo-terminal held by the test; the port
// is its slave side.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>

#include "serial/tests/link/link_peer.h"

namespace orv {

namespace {

size_t CountEntries(const char* directory) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++count;
    }
    return count;
}

uint32_t BaudOf(speed_t speed) {
    struct Pair {
        speed_t speed;
        uint32_t baud;
    };
    constexpr Pair kPairs[] = {{B9600, 9600},   {B19200, 19200},   {B38400, 38400},
                               {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    for (const Pair& pair : kPairs) {
        if (pair.speed == speed) {
            return pair.baud;
        }
    }
    return 0;
}

class PtyPeer : public LinkPeer {
  public:
    explicit PtyPeer(int master) : m_Master(master), m_SlavePath(ptsname(master)) {}
    ~PtyPeer() override { HangUp(); }

    std::string PortName() const override { return m_SlavePath; }
    std::string AbsentPortName() const override { return "/dev/tvro-absent-port"; }

    bool Send(const std::vector<uint8_t>& bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = write(m_Master, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    std::vector<uint8_t> Receive(size_t count, std::chrono::milliseconds limit) override {
        std::vector<uint8_t> bytes;
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (bytes.size() < count) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{m_Master, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) != 1) {
                break;
            }
            uint8_t buffer[256];
            const ssize_t n = read(m_Master, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    bool HangUp() override {
        if (m_Master >= 0) {
            close(m_Master);
            m_Master = -1;
        }
        return true;
    }

    bool Settings(PeerLineSettings& settings) override {
        termios line{};
        // On Linux the master reports the terminal settings of its slave.
        if (tcgetattr(m_Master, &line) != 0) {
            return false;
        }
        settings.baud = BaudOf(cfgetospeed(&line));
        settings.dataBits = (line.c_cflag & CSIZE) == CS8 ? 8 : 0;
        settings.parity = (line.c_cflag & PARENB) != 0;
        settings.twoStopBits = (line.c_cflag & CSTOPB) != 0;
        return true;
    }

  private:
    int m_Master;
    std::string m_SlavePath;
};

}  // namespace

std::unique_ptr<LinkPeer> MakeLinkPeer(std::string& error) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        error = "no pseudo-terminal";
        if (master >= 0) {
            close(master);
        }
        return nullptr;
    }
    return std::make_unique<PtyPeer>(master);
}

size_t ProcessThreads() {
    return CountEntries("/proc/self/task");
}

size_t ProcessHandles() {
    return CountEntries("/proc/self/fd");
}

std::string DescribeThreads() {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        text += entry.path().filename().string() + "\n";
    }
    return text;
}

bool SecondOpenRefused() {
    return true;
}

}  // namespace orv
