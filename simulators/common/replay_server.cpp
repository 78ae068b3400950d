#include "simulators/common/replay_server.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "simulators/common/signal_wake.h"

namespace orv {

ReplayServer::ReplayServer(const ReplaySettings& settings, const TrafficLog& log,
                           PseudoTerminal& terminal, int wakeFd)
    : m_Settings(settings),
      m_Terminal(terminal),
      m_WakeFd(wakeFd),
      m_Start(std::chrono::steady_clock::now()),
      m_Script(ExchangesOf(log)) {
    if (log.skippedLines > 0) {
        Report(std::to_string(log.skippedLines) + " lines of the log are not events", false);
    }
}

int ReplayServer::Run() {
    const char* name = m_Settings.name.c_str();
    int result = 0;
    for (;;) {
        const int64_t now = NowMs();
        const short events = m_Output.WaitsForRoom(now) ? POLLIN | POLLOUT : POLLIN;
        int timeoutMs = -1;
        if (const std::optional<int64_t> due = m_Output.NextDueMs();
            due && !m_Output.WaitsForRoom(now)) {
            timeoutMs = static_cast<int>(std::clamp<int64_t>(*due - now, 0, 1000));
        }
        pollfd fds[2] = {{m_Terminal.MasterFd(), events, 0}, {m_WakeFd, POLLIN, 0}};
        if (poll(fds, 2, timeoutMs) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("poll");
            result = 1;
            break;
        }
        if ((fds[1].revents & POLLIN) && WokenToStop()) {
            break;
        }
        if (fds[0].revents & POLLIN) {
            uint8_t bytes[4096];
            const ssize_t n = read(m_Terminal.MasterFd(), bytes, sizeof bytes);
            if (n > 0) {
                OnBytes(bytes, static_cast<size_t>(n));
            }
        } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            std::fprintf(stderr, "%s: the pseudo-terminal failed\n", name);
            result = 1;
            break;
        }
        if (m_Output.WriteDue(m_Terminal.MasterFd(), NowMs()).dropped > 0) {
            Report("answer dropped: the line's buffer is full", false);
        }
    }
    std::fprintf(
        stderr,
        "%s: replay answered %zu of %zu recorded requests, %zu not in the record, %zu divergences; "
        "%s\n",
        name, m_Script.Answered(), m_Script.Recorded(), m_Script.Unknown(), m_Script.Divergences(),
        m_Script.InStep() ? "the program followed the record" : "the program left the record");
    return result;
}

bool ReplayServer::WokenToStop() {
    char wake[16];
    const ssize_t n = read(m_WakeFd, wake, sizeof wake);
    return n > 0 && std::find(wake, wake + n, kWakeStop) != wake + n;
}

void ReplayServer::OnBytes(const uint8_t* bytes, size_t count) {
    ReplayScript::Reaction reaction = m_Script.Feed(bytes, count, NowMs() * 1000);
    for (const std::string& report : reaction.reports) {
        Report(report, !m_Reported);
        m_Reported = true;
    }
    const int64_t now = NowMs();
    for (ReplayAnswer& answer : reaction.answers) {
        const int64_t due = m_Settings.fast ? now : now + answer.afterMicros / 1000;
        if (!m_Output.Add({TimedChunk{due, std::move(answer.bytes)}})) {
            Report("answer dropped: too many answers wait for the line", false);
        }
    }
}

void ReplayServer::Report(const std::string& text, bool always) {
    if (!always && !m_Settings.verbose) {
        return;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
    std::fprintf(stderr, "%s: [%8.3f] replay: %s\n", m_Settings.name.c_str(), seconds,
                 text.c_str());
}

int64_t ReplayServer::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_Start)
        .count();
}

}  // namespace orv
