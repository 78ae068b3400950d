// Runs the real orvanel as a child process and collects what it prints, for the end-to-end
// tests of its commands without a window.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"

namespace orv {

struct OrvanelRun {
    std::vector<std::string> lines;  // standard output, joined by standard error when asked
    std::optional<int> exitCode;     // nothing when it did not end in time

    // The first line that begins with `prefix`, or "" when none does.
    std::string Line(const std::string& prefix) const {
        for (const std::string& line : lines) {
            if (line.starts_with(prefix)) {
                return line;
            }
        }
        return {};
    }
};

// Runs `orvanel ARGS...` to its end (thirty seconds at the most).
inline OrvanelRun RunOrvanel(const std::vector<std::string>& args, bool withStandardError = true) {
    using namespace std::chrono_literals;
    std::vector<std::string> argv = {ORVANEL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess orvanel;
    OrvanelRun run;
    if (!orvanel.Start(argv, withStandardError)) {
        return run;
    }
    const auto until = std::chrono::steady_clock::now() + 30s;
    std::string line;
    while (std::chrono::steady_clock::now() < until &&
           orvanel.WaitForLine("",
                               std::chrono::duration_cast<std::chrono::milliseconds>(
                                   until - std::chrono::steady_clock::now()),
                               &line)) {
        run.lines.push_back(line);
    }
    run.exitCode = orvanel.WaitExit(5s);
    return run;
}

}  // namespace orv
