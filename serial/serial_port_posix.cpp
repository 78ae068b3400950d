// POSIX backend of the serial port: termios for the settings, poll() on the port and on a
// wake-up pipe for the watcher's wait.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iterator>
#include <optional>

#include "serial/bounded_write_posix.h"
#include "serial/network/network_line.h"
#include "serial/port_details.h"
#include "serial/port_holders.h"
#include "serial/serial_port.h"

namespace orv {

namespace {

struct BaudSpeed {
    uint32_t baud;
    speed_t speed;
};

constexpr BaudSpeed kBaudSpeeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

bool SpeedFor(uint32_t baud, speed_t& speed) {
    for (const BaudSpeed& entry : kBaudSpeeds) {
        if (entry.baud == baud) {
            speed = entry.speed;
            return true;
        }
    }
    return false;
}

// Exclusive use, raw 8N1 at `speed`, no flow control, reads that return at once with what is
// queued; then both queues are cleared. TIOCEXCL refuses other opens of the device (except
// privileged ones); the advisory lock also refuses privileged programs that lock the port.
bool ConfigurePort(int fd, speed_t speed) {
    if (ioctl(fd, TIOCEXCL) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        return false;
    }
    cfmakeraw(&settings);
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, speed) != 0 || cfsetospeed(&settings, speed) != 0) {
        return false;
    }
    return tcsetattr(fd, TCSANOW, &settings) == 0 && tcflush(fd, TCIOFLUSH) == 0;
}

void CloseDescriptor(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// The cause an errno of open(), the exclusive flag or the lock stands for.
PortOpenResult FromErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return PortOpenResult::Failed(PortOpenCause::NotFound);
        case EACCES:
        case EPERM:
            return PortOpenResult::Failed(PortOpenCause::Permission);
        case EBUSY:
        case EAGAIN:
            return PortOpenResult::Failed(PortOpenCause::Busy);
        case ENOTTY:
            return PortOpenResult::Failed(PortOpenCause::NotSerial);
        default:
            // A lock held by another program: EWOULDBLOCK is EAGAIN on Linux but not everywhere.
            if (error == EWOULDBLOCK) {
                return PortOpenResult::Failed(PortOpenCause::Busy);
            }
            return PortOpenResult::System(std::error_code(error, std::system_category()));
    }
}

// The terminal this process runs in (/dev/tty, or its own name): the only terminal that belongs
// to this process's session. tcgetsid fails on any other terminal that is not a master.
bool IsControllingTerminal(int fd) {
    const pid_t session = tcgetsid(fd);
    return session >= 0 && session == getsid(0);
}

// Why the port just opened on `fd` must not be used, or nothing. Checked before its settings
// change, so that a refused port (the operator's own terminal above all) is left as it was.
std::optional<PortOpenResult> Refusal(int fd, const std::string& devicePath) {
    if (IsControllingTerminal(fd)) {
        return PortOpenResult::Failed(PortOpenCause::OwnTerminal);
    }
    // The exclusive flag and the lock stop only later openers: a program that opened the port
    // first would read the unit's answers too.
    if (const std::optional<PortHolder> holder = OtherPortHolder(fd)) {
        return PortOpenResult::HeldBy(ShortPortName(devicePath), holder->program, holder->pid);
    }
    return std::nullopt;
}

bool Failed(short revents) {
    return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

struct SerialPort::Handles {
    int port = -1;
    std::unique_ptr<NetworkLine> network;  // a network port: its socket stands in port's place
    int wakeRead = -1;
    int wakeWrite = -1;
};

SerialPort::SerialPort() : m_Handles(std::make_unique<Handles>()) {}

SerialPort::~SerialPort() {
    Close();
}

PortOpenResult SerialPort::Open(const std::string& devicePath, uint32_t baud) {
    Close();
    speed_t speed = B0;
    if (!SpeedFor(baud, speed)) {
        return FromErrno(EINVAL);
    }
    if (IsNetworkPortName(devicePath)) {
        PortOpenResult result;
        m_Handles->network = NetworkLine::OpenNamed(devicePath, baud, result);
        return result;
    }
    int fd = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return FromErrno(errno);
    }
    if (std::optional<PortOpenResult> refused = Refusal(fd, devicePath)) {
        CloseDescriptor(fd);
        return *refused;
    }
    if (!ConfigurePort(fd, speed)) {
        const int error = errno;
        CloseDescriptor(fd);
        return FromErrno(error);
    }
    m_Handles->port = fd;
    return {};
}

PortOpenResult SerialPort::CreateWakeup() {
    int ends[2];
    if (m_Handles->port < 0 && !m_Handles->network) {
        return FromErrno(EBADF);
    }
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return FromErrno(errno);
    }
    m_Handles->wakeRead = ends[0];
    m_Handles->wakeWrite = ends[1];
    return {};
}

void SerialPort::Close() {
    if (m_Handles->port >= 0) {
        // The exclusive flag outlives this descriptor on a pseudo-terminal whose master stays
        // open; clear it so that the port can be opened again.
        ioctl(m_Handles->port, TIOCNXCL);
    }
    CloseDescriptor(m_Handles->port);
    m_Handles->network.reset();
    CloseDescriptor(m_Handles->wakeRead);
    CloseDescriptor(m_Handles->wakeWrite);
}

PortEvent SerialPort::Wait() {
    NetworkLine* network = m_Handles->network.get();
    if (network != nullptr && network->HasPending()) {
        return PortEvent::Readable;
    }
    const int port = network != nullptr ? static_cast<int>(network->Descriptor()) : m_Handles->port;
    pollfd watched[] = {{port, POLLIN, 0}, {m_Handles->wakeRead, POLLIN, 0}};
    while (poll(watched, std::size(watched), -1) < 0) {
        if (errno != EINTR) {
            return PortEvent::Failed;
        }
    }
    if (watched[1].revents != 0) {
        return PortEvent::Woken;
    }
    return Failed(watched[0].revents) ? PortEvent::Failed : PortEvent::Readable;
}

int SerialPort::Read(uint8_t* buffer, int size) {
    if (m_Handles->network) {
        return m_Handles->network->Read(buffer, size);
    }
    for (;;) {
        const ssize_t n = ::read(m_Handles->port, buffer, static_cast<size_t>(size));
        if (n >= 0) {
            return static_cast<int>(n);
        }
        // POSIX allows the two to differ; on Linux they are one value.
        if (errno == EAGAIN || (EWOULDBLOCK != EAGAIN && errno == EWOULDBLOCK)) {
            return 0;
        }
        if (errno != EINTR) {
            return -1;
        }
    }
}

int SerialPort::WriteBlock(const uint8_t* bytes, int size, int boundMs) {
    if (m_Handles->network) {
        return m_Handles->network->WriteBlock(bytes, size, boundMs);
    }
    return WriteWithin(m_Handles->port, DescriptorKind::Device, bytes, size, boundMs);
}

std::string SerialPort::PeerAddress() const {
    return m_Handles->network ? m_Handles->network->PeerAddress() : std::string();
}

int SerialPort::RoundTripMs() const {
    return m_Handles->network ? m_Handles->network->RoundTripMs() : 0;
}

void SerialPort::Wake() {
    if (m_Handles->wakeWrite < 0) {
        return;
    }
    const uint8_t signal = 1;
    // A full pipe already holds a pending wake-up, so a refused write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(m_Handles->wakeWrite, &signal, 1);
}

std::string DevicePathFor(const std::string& portName) {
    return portName.find('/') == std::string::npos ? "/dev/" + portName : portName;
}

}  // namespace orv
