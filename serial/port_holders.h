// Who else has a terminal device open: the other processes that hold a descriptor of it, found
// without their cooperation (no lock files).
#pragma once

#include <optional>
#include <string>

namespace orv {

struct PortHolder {
    long pid = 0;
    std::string program;  // the process's command name
};

// Another process that has the terminal open on `fd` open too; the one with the lowest PID when
// there are several. Passed over: this process, processes whose descriptors this user may not
// read, and, for a pseudo-terminal, a process that holds its master (the program at the other
// end of the line, which may hold the slave side as well). Nothing where the system does not
// tell.
std::optional<PortHolder> OtherPortHolder(int fd);

}  // namespace orv
