/*
 * Forms names under /tmp from the tag, the process id or random characters, and a counter where
 * needed; the link itself is not created here.
 */
#include <stdlib.h>
#include <unistd.h>

#include "simulators/common/simulator_line.h"

namespace orv {

SimulatorLine NewSimulatorLine(const std::string& tag) {
    static int counter = 0;
    const std::string path =
        "/tmp/" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    return {path, path};
}

std::string NewScratchFolder(const std::string& tag) {
    // mkdtemp overwrites the six X in place, so on success pattern is the folder's real name.
    std::string pattern = "/tmp/" + tag + "-XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

std::string ProgramPath(const std::string& nativePath) {
    return nativePath;
}

void SetEnvironment(const char* name, const char* value) {
    if (value != nullptr) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace orv
