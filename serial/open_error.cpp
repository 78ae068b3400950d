#include "serial/open_error.h"

#include <cerrno>
#include <system_error>

namespace orv {

std::string OpenErrorReason(int error) {
    // A lock held by another program: EWOULDBLOCK is EAGAIN on POSIX systems but not everywhere.
    if (error == EWOULDBLOCK) {
        error = EBUSY;
    }
    switch (error) {
        case 0:
            return {};
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return "No such device.";
        case EACCES:
        case EPERM:
            return "Permission denied: the user must be in the group that owns the device, "
                   "usually dialout (sudo usermod -aG dialout USER), then log in again.";
        case EBUSY:
        case EAGAIN:
            return "Busy: in use by another program.";
        case ENOTTY:
            return "Not a serial device.";
        default:
            return std::system_category().message(error) + ".";
    }
}

}  // namespace orv
