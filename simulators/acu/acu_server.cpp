/*
 * Runs the simulator as one loop on one clock: each turn carries out what has fallen due, writes
 * what may go out, then sleeps in poll until bytes, a wake-up or the next due time. Received bytes
 * pass through the assembler to the device. Its answers, its own reports and the load request all
 * leave through Send, which applies the faults and queues the pieces in m_Output; the terminal is
 * written only by WriteDue on a later step of the loop. The first CONNECT arms the hang-up and
 * load timers.
 */
#include "simulators/acu/acu_server.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "controller/protocol/acu_codes.h"
#include "simulators/acu/frame_log.h"

namespace orv::acusim {

namespace {

// Filled by position, so the order must follow the fields of FaultSettings; dropEvery and
// corruptEvery are both int there, and a swap would compile unnoticed.
FaultSettings FaultsOf(const SimOptions& o) {
    return {o.dropEvery, o.corruptEvery, o.split, o.noise, o.delayMs, o.silent};
}

// Rounds instead of cutting off: 0.0996 s becomes 100 ms, not 99.
int64_t AfterSeconds(int64_t startMs, double seconds) {
    return startMs + static_cast<int64_t>(std::llround(seconds * 1000.0));
}

}  // namespace

// The device starts at time 0 because NowMs counts from m_Start, taken here, so both share one
// origin. The terminal is held by reference and has to outlive the server.
AcuServer::AcuServer(const SimOptions& options, PseudoTerminal& terminal, int wakeFd)
    : m_Options(options),
      m_Terminal(terminal),
      m_WakeFd(wakeFd),
      m_Start(std::chrono::steady_clock::now()),
      m_Device(0, DeviceSettings{options.failingDiagnosisItem}),
      m_Faults(FaultsOf(options)) {}

int64_t AcuServer::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_Start)
        .count();
}

int AcuServer::Run() {
    for (;;) {
        int64_t now = NowMs();
        // Tested before this turn's output, so pieces still queued when the hang-up time comes are
        // never written.
        if (m_HangupAtMs && now >= *m_HangupAtMs) {
            m_Terminal.Close();
            std::fprintf(stderr, "acu-sim: line closed after %.3f s\n",
                         static_cast<double>(now) / 1000.0);
            return 0;
        }
        if (m_LoadBeginAtMs && now >= *m_LoadBeginAtMs) {
            // Cleared so that the request goes out once; left set, it would stay due and be sent
            // again on every turn.
            m_LoadBeginAtMs.reset();
            Send(AcuDevice::DataLoadBegin(), now);
        }
        for (const Payload& report : m_Device.Tick(now)) {
            Send(report, now);
        }
        WriteDue(now);

        // POLLOUT is asked for only while a due frame waits for room; a line with free space is
        // ready at once and would turn the wait into a busy loop.
        const short events = m_Output.WaitsForRoom(now) ? POLLIN | POLLOUT : POLLIN;
        pollfd fds[2] = {{m_Terminal.MasterFd(), events, 0}, {m_WakeFd, POLLIN, 0}};
        if (poll(fds, 2, PollTimeoutMs(now)) < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("acu-sim: poll");
            return 1;
        }
        // The wait may have been long, so the clock is read again before anything received is
        // handled.
        now = NowMs();
        if (fds[1].revents & POLLIN) {
            char wake[16];
            const ssize_t n = read(m_WakeFd, wake, sizeof wake);
            // One read can bring several wake-up bytes, taken in order, and a stop ends the run
            // before the later ones. A failed read gives -1 and the loop body is skipped.
            for (ssize_t i = 0; i < n; ++i) {
                if (wake[i] == kWakeStop) {
                    return 0;
                }
                if (wake[i] == kWakeDataLoadBegin) {
                    Send(AcuDevice::DataLoadBegin(), now);
                }
            }
        }
        // Input is tested first, so bytes that arrive together with an error flag are still read
        // before the failure ends the run.
        if (fds[0].revents & POLLIN) {
            uint8_t bytes[512];
            const ssize_t n = read(m_Terminal.MasterFd(), bytes, sizeof bytes);
            if (n > 0) {
                OnBytes(bytes, static_cast<size_t>(n), now);
            }
        } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            // The simulator holds a slave descriptor itself, so this is a fault, not a peer
            // closing the port.
            std::fprintf(stderr, "acu-sim: the pseudo-terminal failed\n");
            return 1;
        }
    }
}

void AcuServer::OnBytes(const uint8_t* bytes, size_t count, int64_t nowMs) {
    // A block may end inside a frame or hold several; m_Assembler keeps the unfinished part for
    // the next call.
    for (size_t i = 0; i < count; ++i) {
        if (m_Assembler.Push(bytes[i])) {
            OnRequest(m_Assembler.Payload(), nowMs);
        }
    }
}

void AcuServer::OnRequest(PayloadView request, int64_t nowMs) {
    if (m_Options.verbose) {
        Log(DescribeFrame(Direction::kIn, request), nowMs);
    }
    // A repeated CONNECT does not move the timers. With the first at 2000 ms and a hang-up after 5
    // s, the line closes at 7000 ms.
    if (request.Code() == CONNECT && !m_Connected) {
        m_Connected = true;
        if (m_Options.hangupAfterS) {
            m_HangupAtMs = AfterSeconds(nowMs, *m_Options.hangupAfterS);
        }
        if (m_Options.loadBeginAfterS) {
            m_LoadBeginAtMs = AfterSeconds(nowMs, *m_Options.loadBeginAfterS);
        }
    }
    if (const std::optional<Payload> answer = m_Device.Handle(request, nowMs)) {
        Send(*answer, nowMs);
    }
}

void AcuServer::Send(const Payload& payload, int64_t nowMs) {
    ShapedFrame shaped = m_Faults.Shape(EncodeFrame(payload), nowMs);
    if (m_Options.verbose) {
        // Describes the payload as it was before shaping, so a frame whose SUM was changed is
        // logged like any other.
        Log(DescribeFrame(Direction::kOut,
                          PayloadView{payload.data(), static_cast<uint8_t>(payload.size())}) +
                FateNote(shaped.fate),
            nowMs);
    }
    if (!m_Output.Add(std::move(shaped.pieces)) && m_Options.verbose) {
        Log("output dropped: too many frames wait for the line", nowMs);
    }
}

void AcuServer::WriteDue(int64_t nowMs) {
    const FrameOutput::Written written = m_Output.WriteDue(m_Terminal.MasterFd(), nowMs);
    if (written.dropped > 0 && m_Options.verbose) {
        // Only when nobody reads the line for a long time does its buffer fill up.
        Log("output dropped: the line's buffer is full (" + std::to_string(written.dropped) +
                " frames)",
            nowMs);
    }
}

// Takes the earliest of four optional times. With a report due at 1500, output at 1200, no other
// timer and the clock at 1000, the result is 200.
int AcuServer::PollTimeoutMs(int64_t nowMs) const {
    std::optional<int64_t> next = m_Device.NextReportDueMs();
    // A frame waiting for room is woken by POLLOUT, not by the clock.
    const std::optional<int64_t> output =
        m_Output.WaitsForRoom(nowMs) ? std::nullopt : m_Output.NextDueMs();
    for (const std::optional<int64_t>& due : {output, m_HangupAtMs, m_LoadBeginAtMs}) {
        if (due && (!next || *due < *next)) {
            next = due;
        }
    }
    if (!next) {
        return -1;
    }
    // A time already past gives 0, so poll returns at once; a distant one is cut to a minute,
    // after which the loop just computes the wait anew.
    return static_cast<int>(std::clamp<int64_t>(*next - nowMs, 0, 60000));
}

void AcuServer::Log(const std::string& line, int64_t nowMs) const {
    std::fprintf(stderr, "[%8.3f] %s\n", static_cast<double>(nowMs) / 1000.0, line.c_str());
}

}  // namespace orv::acusim
