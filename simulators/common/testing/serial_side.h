// The tests' side of a simulator's line: the simulator started on a link, and the link opened as
// a program opens its serial port.
#pragma once

#include <string>
#include <vector>

#include "simulators/common/child_process.h"

namespace orv {

// Starts `program --link LINK FLAGS...` and waits (ten seconds at the most) for the line
// "NAME: listening on LINK", NAME being the program's file name. Standard error joins the
// output when `withStandardError`. False when it did not start or said anything else first.
bool StartSimulator(ChildProcess& simulator, const std::string& program, const std::string& link,
                    const std::vector<std::string>& flags = {}, bool withStandardError = false);

// Starts a second program that holds `path` open and waits (a shell that opens it and becomes
// `sleep`), as a terminal program that opened the port first would; waits until it holds it.
// Its process name is "sleep", its PID holder.Pid().
bool StartPortHolder(ChildProcess& holder, const std::string& path);

// Opens `path` the way a program opens its serial port: read and write, no controlling terminal,
// non-blocking, raw. -1 when it cannot (errno tells why).
int OpenAsSerialPort(const std::string& path);

}  // namespace orv
