// The serial devices of a Linux system: USB adapters, USB modems (CDC ACM), then on-board UARTs
// that have hardware behind them (the kernel lists ttyS ports that answer nothing); and what
// sysfs tells about each.
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "serial/port_details.h"
#include "serial/port_list.h"

namespace orv {

namespace {

namespace fs = std::filesystem;

// Device name prefixes in the order their groups are listed.
constexpr std::array<std::string_view, 3> kDevicePrefixes = {"ttyUSB", "ttyACM", "ttyS"};
constexpr size_t kUartGroup = 2;
// A tty's USB device is its port's interface's parent: at most this many levels up.
constexpr int kUsbDeviceLevels = 4;

// The group of /dev/<name>, or kDevicePrefixes.size() when it is no serial device of interest.
size_t GroupOf(std::string_view name) {
    for (size_t group = 0; group < kDevicePrefixes.size(); ++group) {
        const std::string_view prefix = kDevicePrefixes[group];
        if (name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix &&
            std::all_of(name.begin() + prefix.size(), name.end(),
                        [](char c) { return c >= '0' && c <= '9'; })) {
            return group;
        }
    }
    return kDevicePrefixes.size();
}

fs::path TtyClass(const DeviceRoots& roots, const std::string& name) {
    return fs::path(roots.sys) / "class" / "tty" / name;
}

// A UART answers when the kernel found a chip type for it: the sysfs "type" attribute, or, where
// that is missing or 0, TIOCGSERIAL on the opened device.
bool UartHasHardware(const DeviceRoots& roots, const std::string& name) {
    const fs::path sysfs = TtyClass(roots, name);
    std::error_code error;
    if (!fs::exists(sysfs / "device", error)) {
        return false;
    }
    int type = 0;
    if (std::ifstream attribute(sysfs / "type"); attribute >> type && type != 0) {
        return true;
    }
    const std::string node = (fs::path(roots.dev) / name).string();
    const int fd = ::open(node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    serial_struct info{};
    const bool answers = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return answers;
}

// The first line of a sysfs attribute without trailing blanks; empty when it cannot be read.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

fs::path Canonical(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? fs::path() : resolved;
}

// Maker, product and serial number of the USB device above the tty's device in sysfs.
void DescribeUsbDevice(const fs::path& ttyDevice, const fs::path& sysRoot, PortDetails& details) {
    fs::path level = ttyDevice;
    for (int i = 0; i < kUsbDeviceLevels && level.has_relative_path() && level != sysRoot; ++i) {
        std::error_code error;
        if (fs::exists(level / "idVendor", error)) {
            details.maker = ReadAttribute(level / "manufacturer");
            details.product = ReadAttribute(level / "product");
            details.serialNumber = ReadAttribute(level / "serial");
            return;
        }
        level = level.parent_path();
    }
}

// The link under <dev>/serial/by-id that leads to `node`.
std::string ByIdPath(const DeviceRoots& roots, const fs::path& node) {
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(fs::path(roots.dev) / "serial" / "by-id", error)) {
        if (Canonical(entry.path()) == node) {
            return entry.path().string();
        }
    }
    return {};
}

}  // namespace

extern const char kPortListSeparator = ':';

std::vector<std::string> SystemSerialPortsUnder(const DeviceRoots& roots) {
    std::vector<std::pair<size_t, std::string>> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(roots.dev, error)) {
        const std::string name = entry.path().filename().string();
        const size_t group = GroupOf(name);
        if (group < kUartGroup || (group == kUartGroup && UartHasHardware(roots, name))) {
            found.emplace_back(group, name);
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : NaturalLess(a.second, b.second);
    });
    std::vector<std::string> ports;
    // Bare device names, as short as a port name should be in a list: each means /dev/<name>.
    for (const auto& [group, name] : found) {
        ports.push_back(name);
    }
    return ports;
}

std::vector<std::string> SystemSerialPorts() {
    return SystemSerialPortsUnder(DeviceRoots{});
}

PortDetails DescribePort(const std::string& portName, const DeviceRoots& roots) {
    PortDetails details;
    const bool bare = portName.find('/') == std::string::npos;
    details.path = bare ? (fs::path(roots.dev) / portName).string() : portName;
    const fs::path node = Canonical(details.path);
    std::error_code error;
    if (!node.empty() && fs::is_symlink(details.path, error)) {
        details.linkTarget = node.string();
    }
    // sysfs knows the nodes directly in the device folder (not pseudo-terminals under pts/).
    if (node.empty() || node.parent_path() != Canonical(roots.dev)) {
        return details;
    }
    const fs::path classEntry = TtyClass(roots, node.filename().string());
    const fs::path ttyDevice = Canonical(classEntry / "device");
    if (ttyDevice.empty()) {
        return details;
    }
    if (const std::string latency = ReadAttribute(ttyDevice / "latency_timer"); !latency.empty()) {
        details.latencyTimerMs = std::atoi(latency.c_str());
        details.latencyTimerPath = (classEntry / "device" / "latency_timer").string();
    }
    DescribeUsbDevice(ttyDevice, Canonical(roots.sys), details);
    if (!details.maker.empty() || !details.product.empty() || !details.serialNumber.empty()) {
        details.byIdPath = ByIdPath(roots, node);
    }
    return details;
}

std::string DeviceIdentity(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return std::to_string(info.st_rdev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec);
}

}  // namespace orv
