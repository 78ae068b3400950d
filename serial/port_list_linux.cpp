// The serial devices of a Linux system: USB adapters, USB modems (CDC ACM), then on-board UARTs
// that have hardware behind them (the kernel lists ttyS ports that answer nothing).
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "serial/port_list.h"

namespace orv {

namespace {

// Device name prefixes in the order their groups are listed.
constexpr std::array<std::string_view, 3> kDevicePrefixes = {"ttyUSB", "ttyACM", "ttyS"};
constexpr size_t kUartGroup = 2;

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

// A UART answers when the kernel found a chip type for it: the sysfs "type" attribute, or, where
// that is missing or 0, TIOCGSERIAL on the opened device.
bool UartHasHardware(const std::string& name) {
    const std::filesystem::path sysfs = std::filesystem::path("/sys/class/tty") / name;
    std::error_code error;
    if (!std::filesystem::exists(sysfs / "device", error)) {
        return false;
    }
    int type = 0;
    if (std::ifstream attribute(sysfs / "type"); attribute >> type && type != 0) {
        return true;
    }
    const int fd = ::open(("/dev/" + name).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    serial_struct info{};
    const bool answers = ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return answers;
}

}  // namespace

extern const char kPortListSeparator = ':';

std::vector<std::string> SystemSerialPorts() {
    std::vector<std::pair<size_t, std::string>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        const std::string name = entry.path().filename().string();
        const size_t group = GroupOf(name);
        if (group < kUartGroup || (group == kUartGroup && UartHasHardware(name))) {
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

}  // namespace orv
