/*
 * Starts a program with fork and execv and follows it by two separate means: a pipe for its output
 * and its process id for its end. WaitForLine reads the pipe into m_Pending and hands out lines;
 * WaitExit waits on a process descriptor, reaps the child and clears m_Pid, which is what Running
 * tests. The pipe outlives the child, so its last lines can still be read after Stop, until the
 * next Start replaces it. Stop is built from Signal and WaitExit, and the destructor calls it.
 */
#include "simulators/common/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <fstream>

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, since poll takes a negative timeout as no limit.
int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

ChildProcess::~ChildProcess() {
    Stop();
    if (m_OutputFd >= 0) {
        close(m_OutputFd);
    }
}

bool ChildProcess::Start(const std::vector<std::string>& argv, bool withStandardError) {
    if (Running() || argv.empty()) {
        return false;
    }
    int pipeFds[2];
    // Closed on exec, so that no other child started meanwhile keeps a write end open and hides
    // the end of the output; the copies made by dup2 stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return false;
    }
    // Built before the fork, because a child forked from a threaded process may not safely
    // allocate memory. The pointers lead into argv's own strings.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    [[maybe_unused]] const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (pid == 0) {
#ifdef __linux__
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before prctl took effect, and then no signal would ever come.
        if (getppid() != parent) {
            _exit(127);
        }
#endif
        dup2(pipeFds[1], STDOUT_FILENO);
        if (withStandardError) {
            dup2(pipeFds[1], STDERR_FILENO);
        }
        execv(args[0], args.data());
        // Start may already have returned true: a program that cannot be run shows only as exit
        // code 127.
        _exit(127);
    }
    close(pipeFds[1]);
    if (m_OutputFd >= 0) {
        close(m_OutputFd);
    }
    m_OutputFd = pipeFds[0];
    m_Pending.clear();
    m_Pid = pid;
    // The kernel keeps 15 characters of the program's file name as the process name.
    m_Name = argv[0].substr(argv[0].rfind('/') + 1, 15);
    return true;
}

bool ChildProcess::WaitForLine(std::string_view prefix, std::chrono::milliseconds timeout,
                               std::string* line) {
    const auto deadline = Clock::now() + timeout;
    while (m_OutputFd >= 0) {
        // Lines already read come first, before the time is looked at. Those that do not match are
        // discarded; those after the match stay for the next call.
        for (size_t end; (end = m_Pending.find('\n')) != std::string::npos;) {
            std::string candidate = m_Pending.substr(0, end);
            m_Pending.erase(0, end + 1);
            if (candidate.starts_with(prefix)) {
                if (line != nullptr) {
                    *line = candidate;
                }
                return true;
            }
        }
        pollfd pfd{m_OutputFd, POLLIN, 0};
        const int ready = poll(&pfd, 1, RemainingMs(deadline));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t n = read(m_OutputFd, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        m_Pending.append(buffer, static_cast<size_t>(n));
    }
    return false;
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout) {
    if (!Running()) {
        return std::nullopt;
    }
    // A process descriptor becomes readable when the process ends.
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, m_Pid, 0));
    if (pidFd >= 0) {
        pollfd p{pidFd, POLLIN, 0};
        while (poll(&p, 1, static_cast<int>(timeout.count())) < 0 && errno == EINTR) {
        }
        close(pidFd);
    }
    int status = 0;
    // The waiting is done, so this only collects: 0 means the child still runs, and m_Pid is kept.
    const pid_t done = waitpid(m_Pid, &status, WNOHANG);
    if (done == 0) {
        return std::nullopt;
    }
    m_Pid = -1;
    if (done > 0 && WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // A child ended by SIGKILL, signal 9, gives 137.
    return done > 0 && WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

long ChildProcess::PeakResidentKb() const {
    // Until the child has started its program it is a copy of this process: its name (the
    // first line) tells.
    std::ifstream status("/proc/" + std::to_string(m_Pid) + "/status");
    std::string key;
    std::string name;
    if (!Running() || !(status >> key >> name) || name != m_Name) {
        return -1;
    }
    for (long value = 0; status >> key;) {
        if (key == "VmHWM:") {
            return status >> value ? value : -1;
        }
    }
    return -1;
}

void ChildProcess::Signal(int signalNumber) const {
    if (Running()) {
        kill(m_Pid, signalNumber);
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running()) {
        return -1;
    }
    Signal(SIGTERM);
    if (const auto code = WaitExit(grace)) {
        return *code;
    }
    Signal(SIGKILL);
    return WaitExit(std::chrono::milliseconds(5000)).value_or(-1);
}

}  // namespace orv
