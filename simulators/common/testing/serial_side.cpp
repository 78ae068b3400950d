/*
 * Starts the programs a serial test needs beside it and opens a port raw and non-blocking. The two
 * starters also wait for a line of output, so that a test goes on only once the other side is
 * ready.
 */
#include "simulators/common/testing/serial_side.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

#include "simulators/common/pseudo_terminal.h"

namespace orv {

bool StartSimulator(ChildProcess& simulator, const std::string& program, const std::string& link,
                    const std::vector<std::string>& flags, bool withStandardError) {
    std::vector<std::string> argv = {program, "--link", link};
    argv.insert(argv.end(), flags.begin(), flags.end());
    if (!simulator.Start(argv, withStandardError)) {
        return false;
    }
    // `a/b/sim` gives `sim`; without a slash, npos + 1 wraps to 0 and keeps the whole name.
    const std::string name = program.substr(program.find_last_of('/') + 1);
    const std::string listening = name + ": listening on ";
    std::string line;
    return simulator.WaitForLine(listening, std::chrono::seconds(10), &line) &&
           line == listening + link;
}

bool StartPortHolder(ChildProcess& holder, const std::string& path) {
    // The path is passed as $0, so the shell does not parse it; descriptor 3 stays open across the
    // exec.
    return holder.Start(
               {"/bin/sh", "-c", "exec 3<>\"$0\" && echo holding && exec sleep 300", path}) &&
           holder.WaitForLine("holding", std::chrono::seconds(10));
}

int OpenAsSerialPort(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0 && !MakeRaw(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace orv
