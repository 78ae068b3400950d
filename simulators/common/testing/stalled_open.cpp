/*
 * Runs a program against a port whose open never completes, interrupts it and collects what it did
 * wrong. StalledOpenServer uses one of two stalls, chosen by its case: a port whose connects stay
 * unanswered, watched through Within, or a server that accepts and reads but is never told to
 * send. InterruptDuringOpen keeps a strict order: server, program, wait until the open hangs,
 * SIGINT, then the checks of exit code, connection and output.
 */
#include "simulators/common/testing/stalled_open.h"

#include <signal.h>

#include <optional>
#include <thread>

#include "simulators/common/child_process.h"

namespace orv {

namespace {

using Clock = std::chrono::steady_clock;

// Asks `condition` until it holds or `timeout` passed.
template <typename Condition>
bool Within(std::chrono::milliseconds timeout, Condition condition) {
    // The condition is asked before the clock, so it is asked at least once even with a timeout of
    // 0.
    const auto until = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() >= until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

bool StalledOpenServer::Start() {
    return m_Case.stall == OpenStall::Connect ? m_Unanswered.Start() : m_Silent.Port() != 0;
}

std::string StalledOpenServer::PortName() const {
    const uint16_t port =
        m_Case.stall == OpenStall::Connect ? m_Unanswered.Port() : m_Silent.Port();
    return std::string(m_Case.scheme) + "://127.0.0.1:" + std::to_string(port);
}

bool StalledOpenServer::OpenWaits(std::chrono::milliseconds timeout) {
    if (m_Case.stall == OpenStall::Connect) {
        return Within(timeout, [&] { return m_Unanswered.ConnectWaiting(); });
    }
    // The set-up's first bytes show that the opener waits for their answer.
    const int waitMs = static_cast<int>(timeout.count());
    // The timeout goes in full to both calls, so it limits each wait and not their sum.
    return m_Silent.Accept(waitMs) && !m_Silent.Receive(1, waitMs).empty();
}

bool StalledOpenServer::OpenerGone(std::chrono::milliseconds timeout) {
    if (m_Case.stall == OpenStall::Connect) {
        return Within(timeout, [&] { return !m_Unanswered.ConnectWaiting(); });
    }
    return m_Silent.Ended(static_cast<int>(timeout.count()));
}

std::string InterruptDuringOpen(
    const StalledOpenCase& stalled,
    const std::function<std::vector<std::string>(const std::string& portName)>& argv,
    std::string_view linePrefix, std::chrono::milliseconds exitWithin) {
    using namespace std::chrono_literals;
    StalledOpenServer server(stalled);
    ChildProcess program;
    if (!server.Start() || !program.Start(argv(server.PortName()), true)) {
        return "could not start the server or the program";
    }
    if (!server.OpenWaits(10s)) {
        return "no open came and waited";
    }
    program.Signal(SIGINT);
    const std::optional<int> exitCode = program.WaitExit(exitWithin);
    // Faults are gathered rather than returned at the first, so one run tells them all; SIGINT is
    // 2, so the exit code looked for is 130.
    std::string faults;
    if (!exitCode) {
        faults += "still ran " + std::to_string(exitWithin.count()) + " ms after SIGINT; ";
    } else if (*exitCode != 128 + SIGINT) {
        faults += "exited with " + std::to_string(*exitCode) + "; ";
    }
    if (!server.OpenerGone(1s)) {
        faults += "left its connection behind; ";
    }
    if (!program.WaitForLine(linePrefix, 1s)) {
        faults += "printed no line beginning with \"" + std::string(linePrefix) + "\"; ";
    }
    return faults;
}

}  // namespace orv
