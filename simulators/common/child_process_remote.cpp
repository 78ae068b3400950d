// ChildProcess in the Windows build: the child is a native program that process-launcher runs
// (see launcher/process_launcher.cpp for the commands), one launcher connection per child.
#include <cstdlib>

#include "simulators/common/child_process.h"
#include "simulators/common/launcher_client.h"

namespace orv {

namespace {

// The number after `prefix` in `answer`, or nothing when the answer is another.
std::optional<int> NumberAfter(const std::string& answer, const std::string& prefix) {
    if (answer.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    // "EXIT 3" with the prefix "EXIT " gives 3; text that is no number gives 0.
    return std::atoi(answer.c_str() + prefix.size());
}

}  // namespace

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, bool withStandardError) {
    if (Running() || argv.empty()) {
        return false;
    }
    // Made once and kept for later starts, though each start calls ConnectToLauncher again.
    if (!m_Launcher) {
        m_Launcher = std::make_unique<LoopbackLines>();
    }
    if (!ConnectToLauncher(*m_Launcher)) {
        return false;
    }
    // For example START 0 sim, a tab, --link: the digit asks for standard error, and tabs part the
    // arguments, so that one with spaces stays whole.
    std::string command = std::string("START ") + (withStandardError ? "1 " : "0 ");
    for (size_t i = 0; i < argv.size(); ++i) {
        command += (i == 0 ? "" : "\t") + argv[i];
    }
    if (m_Launcher->Ask(command) != "OK") {
        return false;
    }
    m_Pid = 1;  // running; the launcher knows the native process
    return true;
}

bool ChildProcess::WaitForLine(std::string_view prefix, std::chrono::milliseconds timeout,
                               std::string* line) {
    if (!m_Launcher) {
        return false;
    }
    // The time limit travels with the command, as the waiting and the reading of lines happen at
    // the launcher.
    const std::string answer =
        m_Launcher->Ask("WAITLINE " + std::to_string(timeout.count()) + " " + std::string(prefix));
    if (answer.rfind("LINE ", 0) != 0) {
        return false;
    }
    if (line != nullptr) {
        *line = answer.substr(5);
    }
    return true;
}

// Running implies that m_Launcher is set: only Start makes m_Pid positive, after creating and
// connecting it.
std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
    if (!Running()) {
        return std::nullopt;
    }
    const std::optional<int> code =
        NumberAfter(m_Launcher->Ask("WAITEXIT " + std::to_string(timeout.count())), "EXIT ");
    // Any other answer counts as still running, so the caller can wait again.
    if (code) {
        m_Pid = -1;
    }
    return code;
}

void ChildProcess::Signal(int signalNumber) const {
    if (Running()) {
        m_Launcher->Ask("SIGNAL " + std::to_string(signalNumber));
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running()) {
        return -1;
    }
    // Cleared before the answer is known, so that the child counts as gone even when the launcher
    // does not reply STOPPED.
    m_Pid = -1;
    return NumberAfter(m_Launcher->Ask("STOP " + std::to_string(grace.count())), "STOPPED ")
        .value_or(-1);
}

// Gives -1 both when no child runs and when the launcher sends no PEAK answer.
long ChildProcess::PeakResidentKb() const {
    return Running() ? NumberAfter(m_Launcher->Ask("PEAK"), "PEAK ").value_or(-1) : -1;
}

}  // namespace orv
