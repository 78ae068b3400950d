// A hostile unit on a pseudo-terminal for end-to-end tests: it serves requests with the
// in-process ACU (simulators/acu) when asked to, and on command floods the line, repeats answers
// nobody asked for, stops reading, or hangs up in the middle of a frame and comes back on a new
// pseudo-terminal behind the same link. It runs on its own thread; the test's UI thread steers
// it through the member functions, which are thread-safe.
#pragma once

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "simulators/acu/acu_device.h"
#include "simulators/common/pseudo_terminal.h"

namespace orv::test {

using Bytes = std::vector<uint8_t>;

class HostilePeer {
  public:
    explicit HostilePeer(std::string link) : m_Link(std::move(link)) {
        std::string error;
        m_Terminal = PseudoTerminal::Open(m_Link, &error);
        if (m_Terminal) {
            m_Thread = std::thread([this] { Run(); });
        }
    }
    ~HostilePeer() {
        m_Stop = true;
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
    }
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    bool Ready() const { return m_Terminal != nullptr; }

    // Requests of `code` received so far.
    int Requests(uint8_t code) const { return m_Requests[code].load(); }
    // Answers the requests with the in-process ACU (on by default).
    void SetAnswering(bool answering) { m_Answering = answering; }
    // Reads the line (on by default); off, nothing is read: the line's buffer fills up.
    void SetReading(bool reading) { m_Reading = reading; }
    // Stops reading for `ms` milliseconds, then reads again by itself (whatever the UI thread
    // is busy with meanwhile).
    void PauseReading(int ms) {
        m_ReadAgainAtMs = NowMs() + ms;
        m_Reading = false;
    }
    // Sends these frames again and again while set, as fast as the line takes them.
    void SetRepeating(std::vector<Bytes> frames) {
        Do([frames = std::move(frames)](HostilePeer& p) { p.m_Repeat = frames; });
    }
    // Queues bytes to send.
    void Send(Bytes bytes) {
        Do([bytes = std::move(bytes)](HostilePeer& p) { p.Queue(bytes); });
    }
    // Queues `total` bytes of noise with whole STATUS frames among them.
    void Flood(size_t total) {
        Do([total](HostilePeer& p) { p.m_FloodLeft = total; });
    }
    size_t FloodLeft() const { return m_FloodLeftShown.load(); }
    // Sends `lastBytes` (the first part of a frame), hangs up, and waits behind the same link
    // on a new pseudo-terminal, with a new ACU.
    void HangUpAfter(Bytes lastBytes) {
        Do([lastBytes = std::move(lastBytes)](HostilePeer& p) {
            p.m_Out.clear();
            p.m_Sent = 0;
            [[maybe_unused]] const ssize_t n =
                write(p.m_Terminal->MasterFd(), lastBytes.data(), lastBytes.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            p.m_Terminal->Close();
            std::string error;
            p.m_Terminal = PseudoTerminal::Open(p.m_Link, &error);
            p.m_Acu = std::make_unique<acusim::AcuDevice>(p.NowMs());
            p.m_Assembler = FrameAssembler();
            ++p.m_HangUps;
        });
    }
    int HangUps() const { return m_HangUps.load(); }

  private:
    void Do(std::function<void(HostilePeer&)> command) {
        std::lock_guard lock(m_Mutex);
        m_Commands.push_back(std::move(command));
    }
    int64_t NowMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - m_Start)
            .count();
    }
    void Queue(const Bytes& bytes) { m_Out.insert(m_Out.end(), bytes.begin(), bytes.end()); }
    size_t Backlog() const { return m_Out.size() - m_Sent; }

    void Run() {
        while (!m_Stop) {
            {
                std::vector<std::function<void(HostilePeer&)>> commands;
                {
                    std::lock_guard lock(m_Mutex);
                    commands.swap(m_Commands);
                }
                for (auto& command : commands) {
                    command(*this);
                }
            }
            if (!m_Reading && m_ReadAgainAtMs >= 0 && NowMs() >= m_ReadAgainAtMs) {
                m_ReadAgainAtMs = -1;
                m_Reading = true;
            }
            if (!m_Terminal) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            Refill();
            const int fd = m_Terminal->MasterFd();
            pollfd p{fd, static_cast<short>((m_Reading ? POLLIN : 0) | (Backlog() ? POLLOUT : 0)),
                     0};
            poll(&p, 1, 2);
            if (m_Reading && (p.revents & POLLIN) != 0) {
                uint8_t buffer[4096];
                const ssize_t n = read(fd, buffer, sizeof buffer);
                for (ssize_t i = 0; i < n; ++i) {
                    if (m_Assembler.Push(buffer[i])) {
                        OnRequest(m_Assembler.Payload());
                    }
                }
            }
            if (Backlog() > 0) {
                const ssize_t n = write(fd, m_Out.data() + m_Sent, Backlog());
                if (n > 0) {
                    m_Sent += static_cast<size_t>(n);
                }
                if (m_Sent == m_Out.size()) {
                    m_Out.clear();
                    m_Sent = 0;
                }
            }
        }
    }

    void OnRequest(const PayloadView& request) {
        ++m_Requests[request.Code()];
        if (m_Answering) {
            if (auto answer = m_Acu->Handle(request, NowMs())) {
                Queue(EncodeFrame(*answer));
            }
        }
    }

    // Keeps the repeated frames and the flood coming while the line takes them.
    void Refill() {
        if (Backlog() > 16 * 1024) {
            return;
        }
        for (const Bytes& frame : m_Repeat) {
            Queue(frame);
        }
        if (m_FloodLeft > 0) {
            Bytes chunk(std::min<size_t>(m_FloodLeft, 64 * 1024));
            for (uint8_t& b : chunk) {
                b = static_cast<uint8_t>(m_Random());
            }
            const Bytes status = EncodeFrame(Bytes(25, STATUS));
            for (size_t at = 0; at + status.size() < chunk.size(); at += 997) {
                std::copy(status.begin(), status.end(), chunk.begin() + static_cast<long>(at));
            }
            Queue(chunk);
            m_FloodLeft -= chunk.size();
        }
        m_FloodLeftShown = m_FloodLeft + Backlog();
    }

    const std::string m_Link;
    const std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    std::unique_ptr<PseudoTerminal> m_Terminal;
    std::unique_ptr<acusim::AcuDevice> m_Acu = std::make_unique<acusim::AcuDevice>(0);
    FrameAssembler m_Assembler;
    Bytes m_Out;
    size_t m_Sent = 0;
    std::vector<Bytes> m_Repeat;
    size_t m_FloodLeft = 0;
    std::atomic<size_t> m_FloodLeftShown{0};
    std::mt19937 m_Random{7};
    std::atomic<bool> m_Answering{true};
    std::atomic<bool> m_Reading{true};
    std::atomic<int64_t> m_ReadAgainAtMs{-1};
    std::array<std::atomic<int>, 256> m_Requests{};
    std::atomic<int> m_HangUps{0};
    std::mutex m_Mutex;
    std::vector<std::function<void(HostilePeer&)>> m_Commands;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

}  // namespace orv::test
