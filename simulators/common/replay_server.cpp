#include "simulators/common/replay_server.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "simulators/common/signal_wake.h"

namespace orv {

ReplayServer::ReplayServer(const ReplaySettings& settings, const TrafficLog& log,
                           PseudoTerminal& terminal, int wakeFd, std::unique_ptr<ReplayModel> model)
    : m_Settings(settings),
      m_Line(&terminal),
      m_WakeFd(wakeFd),
      m_Start(std::chrono::steady_clock::now()),
      m_Model(std::move(model)),
      m_Script(ExchangesOf(log), m_Model.get()) {
    if (log.skippedLines > 0) {
        Report(std::to_string(log.skippedLines) + " lines of the log are not events", false);
    }
}

int ReplayServer::Run() {
    const char* name = m_Settings.name.c_str();
    int result = 0;
    for (;;) {
        const int64_t now = NowMs();
        const int masterFd = m_Line != nullptr ? m_Line->MasterFd() : -1;
        const bool waitsForRoom = masterFd >= 0 && m_Output.WaitsForRoom(now);
        std::optional<int64_t> due = NextLineEventMs();
        if (const std::optional<int64_t> output = m_Output.NextDueMs();
            output && masterFd >= 0 && !waitsForRoom) {
            due = due ? std::min(*due, *output) : *output;
        }
        const int timeoutMs = due ? static_cast<int>(std::clamp<int64_t>(*due - now, 0, 1000)) : -1;
        // A negative descriptor is left out of the poll: the line is down.
        pollfd fds[2] = {
            {masterFd, static_cast<short>(waitsForRoom ? POLLIN | POLLOUT : POLLIN), 0},
            {m_WakeFd, POLLIN, 0}};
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
            const ssize_t n = read(masterFd, bytes, sizeof bytes);
            if (n > 0) {
                OnBytes(bytes, static_cast<size_t>(n));
            }
        } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            std::fprintf(stderr, "%s: the pseudo-terminal failed\n", name);
            result = 1;
            break;
        }
        if (m_Line != nullptr && m_Output.WriteDue(m_Line->MasterFd(), NowMs()).dropped > 0) {
            Report("answer dropped: the line's buffer is full", false);
        }
        PlayLineEvents(NowMs());
    }
    std::fprintf(stderr, "%s: %s\n", name, Summary().c_str());
    return result;
}

std::optional<int64_t> ReplayServer::NextLineEventMs() const {
    return m_HangUpAtMs ? m_HangUpAtMs : m_BackAtMs;
}

void ReplayServer::PlayLineEvents(int64_t nowMs) {
    if (m_HangUpAtMs && nowMs >= *m_HangUpAtMs && m_Line != nullptr) {
        m_Line->Close();
        m_Line = nullptr;
        m_Output = FrameOutput();  // answers not yet given are lost with the line
        m_HungUp = true;
        Report("the line hung up as recorded at line " + std::to_string(m_HangUp->line), true);
        if (m_HangUp->backAfterMicros) {
            m_BackAtMs = *m_HangUpAtMs + *m_HangUp->backAfterMicros / 1000;
        }
        m_HangUpAtMs.reset();
    }
    if (m_BackAtMs && nowMs >= *m_BackAtMs) {
        m_BackAtMs.reset();
        std::string error;
        m_Returned = PseudoTerminal::Open(m_Settings.linkPath, &error);
        if (!m_Returned) {
            Report("the line cannot come back: " + error, true);
            return;
        }
        m_Line = m_Returned.get();
        m_CameBack = true;
        Report("the line came back as recorded at line " + std::to_string(m_HangUp->backLine),
               true);
    }
}

std::string ReplayServer::Summary() const {
    std::string course;
    switch (m_Script.Course()) {
        case ReplayCourse::Followed:
            course = m_Script.AtEnd() ? "the program followed the record to its end"
                                      : "the program followed the record";
            break;
        case ReplayCourse::RanOut:
            course = "the record ran out: the program went on past its last command";
            break;
        case ReplayCourse::Left:
            course = "the program left the record";
            break;
    }
    if (m_HungUp) {
        course += "; the line hung up as recorded at line " + std::to_string(m_HangUp->line) +
                  (m_CameBack ? " and came back at line " + std::to_string(m_HangUp->backLine)
                              : std::string(" and stayed down"));
    }
    const std::string byModel =
        m_Script.HasModel() ? std::to_string(m_Script.ModelAnswered()) + " answered by the model, "
                            : std::string();
    return "replay answered " + std::to_string(m_Script.Answered()) + " of " +
           std::to_string(m_Script.Recorded()) + " recorded requests, " + byModel +
           std::to_string(m_Script.Unknown()) + " not in the record, " +
           std::to_string(m_Script.Divergences()) + " divergences; " + course;
}

bool ReplayServer::WokenToStop() {
    char wake[16];
    const ssize_t n = read(m_WakeFd, wake, sizeof wake);
    // Several signals may have left bytes in the pipe, so the stop byte can stand anywhere among
    // them.
    return n > 0 && std::find(wake, wake + n, kWakeStop) != wake + n;
}

void ReplayServer::OnBytes(const uint8_t* bytes, size_t count) {
    ReplayScript::Reaction reaction = m_Script.Feed(bytes, count, NowMs() * 1000);
    for (const std::string& report : reaction.reports) {
        Report(report, !m_Reported);
        m_Reported = true;
    }
    for (const std::string& note : reaction.modelAnswers) {
        Report(note, false);
    }
    const int64_t now = NowMs();
    if (reaction.hangUp) {
        m_HangUp = reaction.hangUp;
        m_HangUpAtMs = m_Settings.fast ? now : now + reaction.hangUp->afterMicros / 1000;
        m_BackAtMs.reset();
    }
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
