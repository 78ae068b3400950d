// Linux: the /proc/PID/fd links name the file behind each descriptor of each process. A
// pseudo-terminal's master is a descriptor of /dev/ptmx (or /dev/pts/ptmx) whose
// /proc/PID/fdinfo/FD tells the terminal's number as "tty-index: N", the N of /dev/pts/N.
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

#include "serial/port_holders.h"

namespace orv {

namespace {

constexpr std::string_view kPtsPrefix = "/dev/pts/";

// The file a descriptor link names; empty when it cannot be read.
std::string LinkText(const std::string& path) {
    std::string text(4096, '\0');
    const ssize_t n = readlink(path.c_str(), text.data(), text.size());
    if (n <= 0 || static_cast<size_t>(n) >= text.size()) {
        return {};
    }
    text.resize(static_cast<size_t>(n));
    return text;
}

// A decimal number making up all of `text`, or -1.
long WholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 18) {
        return -1;
    }
    long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// The N of "/dev/pts/N", -1 for any other path.
long PtsIndex(std::string_view path) {
    return path.substr(0, kPtsPrefix.size()) == kPtsPrefix
               ? WholeNumber(path.substr(kPtsPrefix.size()))
               : -1;
}

bool IsPtyMaster(std::string_view path) {
    return path == "/dev/ptmx" || path == "/dev/pts/ptmx";
}

// The terminal number in a master's fdinfo, -1 when there is none.
long MasterIndex(const std::string& fdinfoPath) {
    std::ifstream in(fdinfoPath);
    constexpr std::string_view kKey = "tty-index:";
    for (std::string line; std::getline(in, line);) {
        if (std::string_view(line).substr(0, kKey.size()) == kKey) {
            const size_t digits = line.find_first_not_of(" \t", kKey.size());
            return digits == std::string::npos ? -1
                                               : WholeNumber(std::string_view(line).substr(digits));
        }
    }
    return -1;
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirCloser>;

// Whether process `pid` holds `device` (and not the master of pseudo-terminal `ptsIndex`).
bool HoldsAsSecondReader(const std::string& pid, const std::string& device, long ptsIndex) {
    const std::string fds = "/proc/" + pid + "/fd";
    const Dir dir(opendir(fds.c_str()));
    if (!dir) {
        return false;  // gone, or not ours to read
    }
    bool holds = false;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string target = LinkText(fds + "/" + entry->d_name);
        if (target == device) {
            holds = true;
        } else if (ptsIndex >= 0 && IsPtyMaster(target) &&
                   MasterIndex("/proc/" + pid + "/fdinfo/" + entry->d_name) == ptsIndex) {
            return false;  // the other end of the line
        }
    }
    return holds;
}

std::string CommandName(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace

std::optional<PortHolder> OtherPortHolder(int fd) {
    const std::string device = LinkText("/proc/self/fd/" + std::to_string(fd));
    if (device.empty()) {
        return std::nullopt;
    }
    const long ptsIndex = PtsIndex(device);
    const long self = static_cast<long>(getpid());
    const Dir proc(opendir("/proc"));
    if (!proc) {
        return std::nullopt;
    }
    std::optional<PortHolder> found;
    while (const dirent* entry = readdir(proc.get())) {
        const long pid = WholeNumber(entry->d_name);
        if (pid <= 0 || pid == self || (found && found->pid < pid)) {
            continue;
        }
        if (HoldsAsSecondReader(entry->d_name, device, ptsIndex)) {
            found = PortHolder{pid, CommandName(entry->d_name)};
        }
    }
    return found;
}

}  // namespace orv
