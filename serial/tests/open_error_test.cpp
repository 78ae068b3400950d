/*
 * Checks the text given for a failed open: error 0 gives an empty string, several errno values
 * share one reason, and the rest fall back to the system's own text.
 */
#include "serial/open_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace orv {
namespace {

TEST(OpenErrorReason, SaysWhyAPortCannotBeOpened) {
    const std::string missing = "No such device.";
    const std::string busy = "Busy: in use by another program.";
    const std::string denied =
        "Permission denied: the user must be in the group that owns the device, usually dialout "
        "(sudo usermod -aG dialout USER), then log in again.";
    // ENOENT, ENODEV and ENXIO must read alike, as must EACCES with EPERM and EBUSY with EAGAIN.
    const std::pair<int, std::string> cases[] = {
        {0, ""},          {ENOENT, missing}, {ENODEV, missing},
        {ENXIO, missing}, {EACCES, denied},  {EPERM, denied},
        {EBUSY, busy},    {EAGAIN, busy},    {ENOTTY, "Not a serial device."},
    };
    for (const auto& [error, reason] : cases) {
        EXPECT_EQ(OpenErrorReason(error), reason) << error;
    }
}

TEST(OpenErrorReason, OtherErrorsGiveTheSystemsText) {
    const std::string reason = OpenErrorReason(EIO);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(reason.back(), '.');
    // Two unlisted errors must differ, which a single catch-all sentence would fail.
    EXPECT_NE(reason, OpenErrorReason(EINVAL));
}

}  // namespace
}  // namespace orv
