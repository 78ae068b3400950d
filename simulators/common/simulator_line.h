// The serial line between a simulator that an end-to-end test starts and the program under test:
// where the simulator puts the link to its pseudo-terminal, and the port name the program opens.
// Natively both are one path under /tmp. In the Windows build under Wine the link is a fresh COM
// port of the Wine prefix (a symbolic link in its dosdevices folder, handed out by
// process-launcher) and the program opens "COMn".
#pragma once

#include <string>

namespace orv {

struct SimulatorLine {
    std::string link;  // a path of the native file system, for the simulator's --link
    std::string port;  // the name the program under test opens
};

// A line that no other test uses; `tag` names the test in the native path. Empty fields when
// none can be had.
SimulatorLine NewSimulatorLine(const std::string& tag);

// A folder of the native file system, new and empty, for files that a test and the simulator
// share; `tag` starts its name. Empty when none could be made.
std::string NewScratchFolder(const std::string& tag);

// The same file as the program under test opens it: the path itself natively, the path through
// drive Z: (the native root) under Wine.
std::string ProgramPath(const std::string& nativePath);

// Sets or removes an environment variable of this process.
void SetEnvironment(const char* name, const char* value);

}  // namespace orv
