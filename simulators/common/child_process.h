// A program started as a child process with its standard output read through a pipe: how the
// end-to-end tests start a simulator, wait until it is ready and make sure it ends. In the
// Windows build (under Wine) the child is a native program that process-launcher runs for the
// test (child_process_remote.cpp); argv[0] is then a path relative to the native build.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <memory>

#include "serial/testing/loopback_lines.h"
#endif

namespace orv {

class ChildProcess {
  public:
    ChildProcess() = default;
    // Stops the child if it still runs, so that no process outlives its owner.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (a path) with the given arguments. Standard error stays the caller's, or
    // joins standard output when `withStandardError`. On Linux the child is also killed when
    // the process that started it dies.
    bool Start(const std::vector<std::string>& argv, bool withStandardError = false);

    // Reads the child's standard output until a line beginning with `prefix` arrives (the line
    // goes to `line`), the output ends or `timeout` passes.
    bool WaitForLine(std::string_view prefix, std::chrono::milliseconds timeout,
                     std::string* line = nullptr);

    // Waits up to `timeout` for the child to end and reaps it. Returns its exit code, or
    // 128 + signal number when a signal ended it, or nothing when it still runs.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);

    void Signal(int signalNumber) const;

    // Sends SIGTERM, waits up to `grace`, then SIGKILL; reaps the child. Returns what WaitExit
    // returns, -1 when nothing was running.
    int Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

    bool Running() const { return m_Pid > 0; }
    // The running child's process ID, -1 when none runs.
    pid_t Pid() const { return m_Pid; }
    // The largest resident set the running child has had since it started its program, in KiB
    // (the high-water mark of /proc/PID/status); -1 when it is not running or not known.
    long PeakResidentKb() const;

  private:
#ifdef _WIN32
    std::unique_ptr<LoopbackLines> m_Launcher;  // to process-launcher
#endif
    pid_t m_Pid = -1;
    int m_OutputFd = -1;
    std::string m_Name;     // the process name of the child's program
    std::string m_Pending;  // output read but not yet returned as lines
};

}  // namespace orv
