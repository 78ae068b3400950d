/*
 * Creates a pseudo-terminal pair, makes the slave raw, publishes it under a symbolic link and
 * takes all of it down again. Open fills a PseudoTerminal held by a unique_ptr, so an early return
 * runs the destructor, and Close releases just what was set up by then. The link is made last:
 * whoever finds it finds a raw line whose watch is already running.
 */
#include "simulators/common/pseudo_terminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace orv {

namespace {

// Reads errno, so call it before anything else can change the value.
std::string Describe(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// The target of the symbolic link at `path`, or "" when it is none.
std::string LinkTarget(const std::string& path) {
    // readlink writes no terminating null; the string's length comes from its return value.
    char buffer[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<size_t>(n));
}

}  // namespace

bool MakeRaw(int fd) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        return false;
    }
    cfmakeraw(&tio);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver. With VMIN 1 and VTIME
    // 0 a blocking read waits for one byte and has no timer.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, B57600);
    cfsetospeed(&tio, B57600);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

int OpenPtyMaster(std::string* slavePath, std::string* error) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        *error = Describe("posix_openpt");
        return -1;
    }
    char name[PATH_MAX];
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        *error = Describe("unlockpt");
    } else if (ptsname_r(master, name, sizeof name) != 0) {
        *error = Describe("ptsname");
    } else {
        *slavePath = name;
        return master;
    }
    // Reached only on failure; the message is already built, so close may change errno.
    close(master);
    return -1;
}

std::unique_ptr<PseudoTerminal> PseudoTerminal::Open(const std::string& linkPath,
                                                     std::string* error) {
    std::unique_ptr<PseudoTerminal> pty(new PseudoTerminal());
    pty->m_MasterFd = OpenPtyMaster(&pty->m_SlavePath, error);
    if (pty->m_MasterFd < 0) {
        return nullptr;
    }
    pty->m_SlaveFd = open(pty->m_SlavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty->m_SlaveFd < 0) {
        *error = Describe("open " + pty->m_SlavePath);
        return nullptr;
    }
    if (!MakeRaw(pty->m_SlaveFd)) {
        *error = Describe("raw mode on " + pty->m_SlavePath);
        return nullptr;
    }
    pty->m_Release = std::make_unique<ExclusiveRelease>(pty->m_SlaveFd, pty->m_SlavePath);
    if (!pty->m_Release->Started()) {
        *error = Describe("watch " + pty->m_SlavePath);
        return nullptr;
    }

    struct stat st {};
    // lstat looks at the link itself, so a link whose terminal is gone is still found; symlink
    // would fail on it.
    if (lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            *error = linkPath + " exists and is not a symbolic link";
            return nullptr;
        }
        if (unlink(linkPath.c_str()) != 0) {
            *error = Describe("remove stale link " + linkPath);
            return nullptr;
        }
    }
    if (symlink(pty->m_SlavePath.c_str(), linkPath.c_str()) != 0) {
        *error = Describe("link " + linkPath);
        return nullptr;
    }
    // Recorded only once the link is ours, so that a failed Open removes no link in Close.
    pty->m_LinkPath = linkPath;
    return pty;
}

PseudoTerminal::~PseudoTerminal() {
    Close();
}

void PseudoTerminal::Close() {
    // Another process may have put its own link here since; that one stays.
    if (!m_LinkPath.empty() && LinkTarget(m_LinkPath) == m_SlavePath) {
        unlink(m_LinkPath.c_str());
    }
    m_LinkPath.clear();
    m_Release.reset();  // before the descriptor it uses goes
    for (int* fd : {&m_SlaveFd, &m_MasterFd}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

}  // namespace orv
