// A hostile unit on a pseudo-terminal for tembrik's end-to-end tests: the in-process boot-sim
// device answers as a unit would, and at a chosen point of the update the peer turns hostile by
// its plan (floods, repeats answers, sends a frame without end, garbage, stops reading, hangs up
// in the middle of a frame). It runs on its own thread from construction until Stop; everything
// it read from tembrik goes through a check that no frame was cut.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "simulators/boot/boot_device.h"
#include "simulators/common/pseudo_terminal.h"
#include "updater/protocol/frame_bytes.h"

namespace orv::test {

using Bytes = std::vector<uint8_t>;

// What tembrik wrote, frame by frame: every frame (application request, bootloader frame) runs
// from STX to ETX, and a burst lies between frames. An STX inside a frame shows a frame that was
// cut and followed by another.
class WireCheck {
  public:
    void Feed(const uint8_t* bytes, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (bytes[i] == kStx) {
                m_Cut += m_Inside ? 1 : 0;
                m_Inside = true;
            } else if (bytes[i] == kEtx) {
                m_Inside = false;
            }
        }
        m_Bytes += count;
    }
    int CutFrames() const { return m_Cut; }
    // The bytes end inside a frame: its rest never came.
    bool EndsInsideFrame() const { return m_Inside; }
    size_t Bytes() const { return m_Bytes; }

  private:
    bool m_Inside = false;
    int m_Cut = 0;
    size_t m_Bytes = 0;
};

enum class Hostility {
    None,
    // Before every answer from the memory address on, `bytes` of noise that holds no STX, ETX or
    // ESC, so that the answer after it stands.
    NoiseBeforeAnswers,
    // The answers to ten blocks from block `atBlock` on come twice each, unasked the second
    // time: tembrik runs ahead by up to ten blocks.
    RepeatedAnswers,
    // From block `atBlock` on, only random bytes, `bytes` of them.
    GarbageFlood,
    // At block `atBlock`: STX, then data without end.
    EndlessFrame,
    // Right after the identification, `bytes` of random bytes (`anyByte`) or of bytes that are
    // no control byte of the bootloader framing.
    GarbageAfterIdent,
    // At block `atBlock`: reads no more, and answers blocks nobody has sent yet as fast as the
    // line takes them, so that tembrik writes until the line is full.
    StopsReading,
    // At block `atBlock`: the first bytes of the answer, then the line hangs up.
    HangUpMidFrame,
};

struct HostilePlan {
    Hostility hostility;
    int atBlock = 3;
    size_t bytes = 0;
    bool anyByte = true;
};

class HostileBootPeer : private bootsim::BootEvents {
  public:
    HostileBootPeer(const std::string& link, HostilePlan plan) : m_Plan(plan) {
        std::string error;
        m_Terminal = PseudoTerminal::Open(link, &error);
        if (m_Terminal) {
            m_SlavePath = m_Terminal->SlavePath();
            m_Thread = std::thread([this] { Run(); });
        }
    }
    ~HostileBootPeer() override { Stop(); }
    HostileBootPeer(const HostileBootPeer&) = delete;
    HostileBootPeer& operator=(const HostileBootPeer&) = delete;

    // The line is there (m_Terminal itself belongs to the peer's thread while it runs).
    bool Ready() const { return !m_SlavePath.empty(); }
    const std::string& SlavePath() const { return m_SlavePath; }

    // Ends the peer's thread, then reads what tembrik left on the line into the wire check.
    void Stop() {
        m_Stop = true;
        if (m_Thread.joinable()) {
            m_Thread.join();
        }
        if (m_Terminal) {
            ReadLine();
        }
    }

    // After Stop.
    const WireCheck& Wire() const { return m_Wire; }
    // The flash as the last finish command left it (empty when none came). After Stop.
    const Bytes& Flash() const { return m_Flash; }
    // Bytes of the hostile kind written so far.
    size_t HostileBytes() const { return m_HostileBytes.load(); }

  private:
    static constexpr size_t kRefillBelow = 64 * 1024;

    void Run() {
        while (!m_Stop && m_Terminal) {
            const int fd = m_Terminal->MasterFd();
            Refill();
            const short events =
                static_cast<short>((m_Reading ? POLLIN : 0) | (Backlog() > 0 ? POLLOUT : 0));
            pollfd p{fd, events, 0};
            poll(&p, 1, 10);
            if (m_Reading && (p.revents & POLLIN) != 0) {
                ReadLine();
            }
            if (m_Terminal && Backlog() > 0) {
                const ssize_t n = write(fd, m_Out.data() + m_Sent, Backlog());
                m_Sent += n > 0 ? static_cast<size_t>(n) : 0;
                if (m_Sent == m_Out.size()) {
                    m_Out.clear();
                    m_Sent = 0;
                }
            }
        }
    }

    // Reads until the line has nothing more; the bytes go to the check and, while the peer
    // serves, to the device.
    void ReadLine() {
        uint8_t buffer[4096];
        for (ssize_t n;
             m_Terminal && (n = read(m_Terminal->MasterFd(), buffer, sizeof buffer)) > 0;) {
            m_Wire.Feed(buffer, static_cast<size_t>(n));
            if (m_Reading && !m_Stop) {
                m_Device.OnBytes(buffer, static_cast<size_t>(n));
            }
        }
    }

    size_t Backlog() const { return m_Out.size() - m_Sent; }
    void Queue(const Bytes& bytes) { m_Out.insert(m_Out.end(), bytes.begin(), bytes.end()); }
    void QueueHostile(const Bytes& bytes) {
        Queue(bytes);
        m_HostileBytes += bytes.size();
    }

    Bytes Noise(size_t count, bool anyByte) {
        Bytes bytes(count);
        for (uint8_t& b : bytes) {
            b = static_cast<uint8_t>(m_Random());
            if (!anyByte && (b == kStx || b == kEtx || b == kEsc)) {
                b ^= 0x40;
            }
        }
        return bytes;
    }

    static Bytes Encode(const Bytes& body) {
        Bytes frame(BootFrame::kMaxEncoded);
        frame.resize(BootFrame::Encode(body.data(), body.size(), frame.data()));
        return frame;
    }

    // The device's answers, with the plan's hostility around them.
    void Send(const Bytes& answer) override {
        const int block = m_Device.Blocks();
        const bool atBlock = block >= m_Plan.atBlock;
        switch (m_Plan.hostility) {
            case Hostility::NoiseBeforeAnswers:
                if (answer.front() == kStx && m_Identified) {
                    QueueHostile(Noise(m_Plan.bytes, false));
                }
                break;
            case Hostility::GarbageFlood:
            case Hostility::EndlessFrame:
            case Hostility::StopsReading:
                if (atBlock && !m_Hostile) {
                    m_Hostile = true;
                    m_Reading = m_Plan.hostility != Hostility::StopsReading;
                    if (m_Plan.hostility == Hostility::EndlessFrame) {
                        QueueHostile({kStx});
                    }
                    return;  // the block's own answer never comes
                }
                break;
            case Hostility::HangUpMidFrame:
                if (atBlock) {
                    [[maybe_unused]] const ssize_t n =
                        write(m_Terminal->MasterFd(), answer.data(), answer.size() / 2);
                    m_Terminal.reset();
                    return;
                }
                break;
            default:
                break;
        }
        Queue(answer);
        if (m_Plan.hostility == Hostility::RepeatedAnswers && atBlock &&
            block < m_Plan.atBlock + 10) {
            QueueHostile(answer);
        }
        if (m_Plan.hostility == Hostility::GarbageAfterIdent && !m_Identified &&
            answer.front() == kStx) {
            QueueHostile(Noise(m_Plan.bytes, m_Plan.anyByte));
        }
        m_Identified = m_Identified || answer.front() == kStx;
    }

    // Keeps a hostile stream coming while the line takes it.
    void Refill() {
        if (!m_Hostile || Backlog() >= kRefillBelow) {
            return;
        }
        switch (m_Plan.hostility) {
            case Hostility::GarbageFlood:
                if (m_HostileBytes < m_Plan.bytes) {
                    QueueHostile(
                        Noise(std::min<size_t>(16 * 1024, m_Plan.bytes - m_HostileBytes), true));
                }
                break;
            case Hostility::EndlessFrame:
                QueueHostile(Noise(16 * 1024, false));
                break;
            case Hostility::StopsReading:
                for (int i = 0; i < 256; ++i) {
                    QueueHostile(Encode({0xA2}));
                }
                break;
            default:
                break;
        }
    }

    void Log(const std::string&) override {}
    void Finished(const Bytes& flash) override { m_Flash = flash; }

    const HostilePlan m_Plan;
    std::unique_ptr<PseudoTerminal> m_Terminal;
    std::string m_SlavePath;
    bootsim::BootDevice m_Device{bootsim::BootSettings{}, *this};
    WireCheck m_Wire;
    Bytes m_Flash;
    Bytes m_Out;
    size_t m_Sent = 0;
    bool m_Identified = false;
    bool m_Hostile = false;
    bool m_Reading = true;
    std::atomic<size_t> m_HostileBytes{0};
    std::mt19937 m_Random{11};
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

}  // namespace orv::test
