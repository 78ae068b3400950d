// The portable half of the serial link: open and close sequence, the watcher loop, draining
// into the ring and the notifications. The OS calls live behind SerialPort.
#include "serial/serial_comm.h"

#include <system_error>
#include <utility>

#include "serial/store_block.h"
#include "serial/traffic_tap.h"

namespace orv {

SerialComm::SerialComm(SerialCallbacks callbacks) : m_Callbacks(std::move(callbacks)) {}

// A std::thread destroyed while joinable terminates the program, so the watcher has to be joined
// here.
SerialComm::~SerialComm() {
    Close();
}

int SerialComm::Open(const std::string& portName, uint32_t baud, uint16_t portTag) {
    // Joins an earlier watcher first: Reset below is allowed only while no thread fills the ring.
    Close();
    m_PortTag = portTag;
    m_QueueRead.Reset();
    m_DevicePath = DevicePathFor(portName);
    m_OpenResult = m_Port.Open(m_DevicePath, baud);
    if (!m_OpenResult.Opened()) {
        RecordLink("open of " + m_DevicePath + " failed: " + PortOpenText(m_OpenResult));
        return 0;
    }
    RecordLink("opened " + m_DevicePath + " " + std::to_string(baud) + " 8N1");
    m_ReadFailed = false;
    m_Refusing = false;
    m_BegunFrame.clear();
    // Set before the thread starts, because the watcher's loop tests it first and would otherwise
    // end at once. The plain fields above are also written before then, so the watcher sees them
    // without a lock.
    m_Connected.store(true, std::memory_order_release);
    m_OpenResult = m_Port.CreateWakeup();
    if (m_OpenResult.Opened()) {
        try {
            m_Watcher = std::thread(&SerialComm::ThreadWatchComm, this);
        } catch (const std::system_error& error) {
            m_OpenResult = PortOpenResult::System(error.code());
        }
    }
    if (!m_OpenResult.Opened()) {
        m_Connected.store(false, std::memory_order_release);
        m_Port.Close();
        Report("Error while creating ThreadWatchComm, " + m_DevicePath);
        RecordLink("closed " + m_DevicePath + ": no watcher thread");
        return 0;
    }
    return 1;
}

void SerialComm::Close() {
    // The order matters: the cleared flag stops a drain between two blocks, Wake ends a blocked
    // Wait, and the port is released only after the join, since the watcher uses it until then.
    // After a lost link the thread may have returned but is still joinable, so it is joined here
    // too.
    m_Connected.store(false, std::memory_order_release);
    m_Port.Wake();
    if (m_Watcher.joinable()) {
        m_Watcher.join();
        RecordLink("closed " + m_DevicePath);
    }
    m_Port.Close();
}

bool SerialComm::WriteFrame(const uint8_t* bytes, size_t size) {
    if (!m_Connected.load(std::memory_order_acquire)) {
        return false;
    }
    if (!FinishBegunFrame()) {
        RecordRefusal(size);
        Refused();  // this frame waits for nothing: dropped whole
        return false;
    }
    if (size == 0) {
        return true;
    }
    const int count = static_cast<int>(size);
    // While refusing, the bound is 0 instead of 300 ms, so a run of dropped frames does not stall
    // the caller each time. Finishing a begun frame does not end the refusal; only a later frame
    // that goes out whole does.
    const int written = RecordedWrite(bytes, count, m_Refusing ? 0 : kWriteBoundMs);
    if (written < 0) {
        LoseLink("write failed");
        return false;
    }
    if (written == count) {
        m_Refusing = false;
        return true;
    }
    if (written > 0) {
        // Begun: the rest goes out before anything else, as soon as the line takes it.
        m_BegunFrame.assign(bytes + written, bytes + size);
        Refused();
        // Refused may just have given the link up, in which case the rest will never be sent and
        // the result is false.
        return m_Connected.load(std::memory_order_acquire);
    }
    RecordRefusal(size);
    Refused();
    return false;
}

bool SerialComm::FinishBegunFrame() {
    if (m_BegunFrame.empty()) {
        return true;
    }
    const int written =
        RecordedWrite(m_BegunFrame.data(), static_cast<int>(m_BegunFrame.size()), 0);
    if (written < 0) {
        LoseLink("write failed");
        return false;
    }
    // If 6 bytes were left and the line took 2, the last 4 stay for the next write; with 0 taken
    // nothing changes.
    m_BegunFrame.erase(m_BegunFrame.begin(), m_BegunFrame.begin() + written);
    return m_BegunFrame.empty();
}

// No timer runs: the age is checked only when another write is refused. With refusals at 0, 1500
// and 2100 ms, the third one loses the link.
void SerialComm::Refused() {
    const auto now = std::chrono::steady_clock::now();
    if (!m_Refusing) {
        m_Refusing = true;
        m_RefusedSince = now;
    } else if (now - m_RefusedSince >= std::chrono::milliseconds(kRefusedOutputLostMs)) {
        LoseLink("output refused for " + std::to_string(kRefusedOutputLostMs) + " ms");
    }
}

int SerialComm::WriteByte(const uint8_t* byte) {
    return WriteFrame(byte, 1) ? 1 : 0;
}

// A failure returns 0 like an empty queue, which ends the drain loop; m_ReadFailed lets DrainPort
// tell the two apart.
int SerialComm::ReadBlock(uint8_t* buffer) {
    const int n = m_Port.Read(buffer, kReadBlockSize);
    if (n < 0) {
        m_ReadFailed = true;
        return 0;
    }
    return n;
}

bool SerialComm::IsConnected() const {
    return m_Connected.load(std::memory_order_acquire);
}

const std::string& SerialComm::DevicePath() const {
    return m_DevicePath;
}

void SerialComm::ThreadWatchComm() {
    while (m_Connected.load(std::memory_order_acquire)) {
        switch (m_Port.Wait()) {
            case PortEvent::Woken:
                return;  // only Close wakes the watcher
            case PortEvent::Failed:
                LoseLink("hung up");
                return;
            case PortEvent::Readable: {
                const bool alive = DrainPort();
                // Announced before the failure is handled, so bytes read ahead of it are reported
                // before onLinkLost.
                NotifyReceive();
                if (!alive) {
                    LoseLink("read failed");
                    return;
                }
                break;
            }
        }
    }
}

bool SerialComm::DrainPort() {
    uint8_t block[kReadBlockSize];
    int n = 0;
    int blocks = 0;
    // Close (or a lost link) ends the drain too: a unit that keeps the input queue from
    // emptying must not keep Close waiting for the watcher.
    while (m_Connected.load(std::memory_order_acquire) && (n = ReadBlock(block)) > 0) {
        if (TrafficTap* tap = InstalledTrafficTap()) {
            tap->Read(block, static_cast<size_t>(n));
        }
        // Only this thread adds to the count, so the difference is what this block lost.
        const uint64_t lostBefore = m_QueueRead.BytesLost();
        StoreBlock(m_QueueRead, block, n, m_Callbacks.onMessage);
        if (const uint64_t lost = m_QueueRead.BytesLost() - lostBefore; lost != 0) {
            RecordLink("receive ring full: " + std::to_string(lost) + " bytes dropped");
        }
        // A burst of 9 blocks notifies after blocks 4 and 8, and the watcher loop adds the last
        // call.
        if (++blocks % kBlocksPerNotification == 0) {
            NotifyReceive();
        }
    }
    return !m_ReadFailed;
}

void SerialComm::NotifyReceive() {
    if (m_Callbacks.onReceive) {
        m_Callbacks.onReceive(m_PortTag);
    }
}

// Runs on the watcher or the writing thread. It leaves the port open, as the watcher may still be
// waiting on it; Close does the rest.
void SerialComm::LoseLink(const std::string& why) {
    // Close may be clearing the flag at the same moment: whoever clears it decides, so a port
    // closed on purpose is never reported lost.
    bool connected = true;
    if (!m_Connected.compare_exchange_strong(connected, false, std::memory_order_acq_rel)) {
        return;
    }
    RecordLink("lost " + m_DevicePath + ": " + why);
    if (m_Callbacks.onLinkLost) {
        m_Callbacks.onLinkLost();
    }
}

int SerialComm::RecordedWrite(const uint8_t* bytes, int count, int boundMs) {
    // Fetched once so that both calls reach the same tap. A failed write still ends its ticket,
    // with 0 bytes.
    TrafficTap* tap = InstalledTrafficTap();
    const uint64_t ticket = tap != nullptr ? tap->BeginWrite() : 0;
    const int written = m_Port.WriteBlock(bytes, count, boundMs);
    if (tap != nullptr) {
        tap->EndWrite(ticket, bytes, static_cast<size_t>(written > 0 ? written : 0));
    }
    return written;
}

void SerialComm::RecordRefusal(size_t size) {
    RecordLink("output refused: " + std::to_string(size) + " bytes not sent");
}

void SerialComm::RecordLink(std::string text) {
    if (TrafficTap* tap = InstalledTrafficTap()) {
        tap->Link(std::move(text));
    }
}

void SerialComm::Report(const std::string& text) const {
    if (m_Callbacks.onMessage) {
        m_Callbacks.onMessage(text);
    }
}

}  // namespace orv
