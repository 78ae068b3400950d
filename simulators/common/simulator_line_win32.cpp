// The lines and folders of end-to-end tests in the Windows build under Wine: COM ports from
// process-launcher, folders of the native file system reached through drive Z:.
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "simulators/common/launcher_client.h"
#include "simulators/common/simulator_line.h"

namespace orv {

SimulatorLine NewSimulatorLine(const std::string&) {
    LoopbackLines launcher;
    if (!ConnectToLauncher(launcher)) {
        return {};
    }
    // LINE <link path> COM<n>
    const std::string answer = launcher.Ask("LINE");
    const size_t port = answer.rfind(' ');
    if (answer.rfind("LINE ", 0) != 0 || port <= 5) {
        return {};
    }
    return {answer.substr(5, port - 5), answer.substr(port + 1)};
}

std::string NewScratchFolder(const std::string& tag) {
    static int counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = "/tmp/" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                                 std::to_string(++counter);
        std::error_code error;
        if (std::filesystem::create_directory(ProgramPath(path), error)) {
            return path;
        }
    }
    return {};
}

std::string ProgramPath(const std::string& nativePath) {
    return "Z:" + nativePath;
}

void SetEnvironment(const char* name, const char* value) {
    _putenv_s(name, value != nullptr ? value : "");
}

}  // namespace orv
