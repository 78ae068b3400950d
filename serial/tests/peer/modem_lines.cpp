// wine-modem-lines.so: preloaded into Wine (LD_PRELOAD) by scripts/test-windows.sh, it makes a
// pseudo-terminal answer TIOCMGET the way a serial port with a null-modem cable does: CTS, DSR
// and DCD on while the far end holds the line, and the call failing once the far end has gone
// (the line hung up).
//
// Why: Wine's WaitCommEvent polls the modem-status lines and ends every wait with
// ERROR_OPERATION_ABORTED on a device that has none, which a pseudo-terminal is. With this
// library the Win32 backend's WaitCommEvent path runs under Wine; without it, its fallback (a
// wait on a one-byte read). scripts/test-windows.sh runs the link tests both ways.
#include <dlfcn.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdarg>

namespace {

// Linux pseudo-terminal slaves: character devices with major numbers 136 to 143.
bool IsPseudoTerminal(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISCHR(status.st_mode) && major(status.st_rdev) >= 136 &&
           major(status.st_rdev) <= 143;
}

bool HungUp(int fd) {
    pollfd line{fd, 0, 0};
    return poll(&line, 1, 0) == 1 && (line.revents & POLLHUP) != 0;
}

using IoctlFunction = int (*)(int, unsigned long, ...);

}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    static const auto real = reinterpret_cast<IoctlFunction>(dlsym(RTLD_NEXT, "ioctl"));
    if (request == TIOCMGET && IsPseudoTerminal(fd) && !HungUp(fd)) {
        *static_cast<int*>(argument) = TIOCM_CTS | TIOCM_DSR | TIOCM_CAR | TIOCM_DTR | TIOCM_RTS;
        return 0;
    }
    return real(fd, request, argument);
}
