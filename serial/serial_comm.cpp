// The portable half of the serial link: open and close sequence, the watcher loop, draining
// into the ring and the notifications. The OS calls live behind SerialPort.
#include "serial/serial_comm.h"

#include <system_error>
#include <utility>

#include "serial/store_block.h"

namespace orv {

SerialComm::SerialComm(SerialCallbacks callbacks) : m_Callbacks(std::move(callbacks)) {}

SerialComm::~SerialComm() {
    Close();
}

int SerialComm::Open(const std::string& portName, uint32_t baud, uint16_t portTag) {
    Close();
    m_PortTag = portTag;
    m_QueueRead.Reset();
    m_DevicePath = DevicePathFor(portName);
    if (!m_Port.Open(m_DevicePath, baud)) {
        return 0;
    }
    m_ReadFailed = false;
    m_Refusing = false;
    m_BegunFrame.clear();
    m_Connected.store(true, std::memory_order_release);
    bool watching = m_Port.CreateWakeup();
    if (watching) {
        try {
            m_Watcher = std::thread(&SerialComm::ThreadWatchComm, this);
        } catch (const std::system_error&) {
            watching = false;
        }
    }
    if (!watching) {
        m_Connected.store(false, std::memory_order_release);
        m_Port.Close();
        Report("Error while creating ThreadWatchComm, " + m_DevicePath);
        return 0;
    }
    return 1;
}

void SerialComm::Close() {
    m_Connected.store(false, std::memory_order_release);
    m_Port.Wake();
    if (m_Watcher.joinable()) {
        m_Watcher.join();
    }
    m_Port.Close();
}

bool SerialComm::WriteFrame(const uint8_t* bytes, size_t size) {
    if (!m_Connected.load(std::memory_order_acquire)) {
        return false;
    }
    if (!FinishBegunFrame()) {
        Refused();  // this frame waits for nothing: dropped whole
        return false;
    }
    if (size == 0) {
        return true;
    }
    const int count = static_cast<int>(size);
    const int written = m_Port.WriteBlock(bytes, count, m_Refusing ? 0 : kWriteBoundMs);
    if (written < 0) {
        LoseLink();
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
        return m_Connected.load(std::memory_order_acquire);
    }
    Refused();
    return false;
}

bool SerialComm::FinishBegunFrame() {
    if (m_BegunFrame.empty()) {
        return true;
    }
    const int written =
        m_Port.WriteBlock(m_BegunFrame.data(), static_cast<int>(m_BegunFrame.size()), 0);
    if (written < 0) {
        LoseLink();
        return false;
    }
    m_BegunFrame.erase(m_BegunFrame.begin(), m_BegunFrame.begin() + written);
    return m_BegunFrame.empty();
}

void SerialComm::Refused() {
    const auto now = std::chrono::steady_clock::now();
    if (!m_Refusing) {
        m_Refusing = true;
        m_RefusedSince = now;
    } else if (now - m_RefusedSince >= std::chrono::milliseconds(kRefusedOutputLostMs)) {
        LoseLink();
    }
}

int SerialComm::WriteByte(const uint8_t* byte) {
    return WriteFrame(byte, 1) ? 1 : 0;
}

int SerialComm::ReadBlock(uint8_t* buffer) {
    const int n = m_Port.Read(buffer, kReadBlockSize);
    if (n < 0) {
        m_ReadFailed = true;
        return 0;
    }
    return n;
}

int SerialComm::OpenError() const {
    return m_Port.OpenError();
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
                LoseLink();
                return;
            case PortEvent::Readable: {
                const bool alive = DrainPort();
                NotifyReceive();
                if (!alive) {
                    LoseLink();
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
        StoreBlock(m_QueueRead, block, n, m_Callbacks.onMessage);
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

void SerialComm::LoseLink() {
    // Close may be clearing the flag at the same moment: whoever clears it decides, so a port
    // closed on purpose is never reported lost.
    bool connected = true;
    if (m_Connected.compare_exchange_strong(connected, false, std::memory_order_acq_rel) &&
        m_Callbacks.onLinkLost) {
        m_Callbacks.onLinkLost();
    }
}

void SerialComm::Report(const std::string& text) const {
    if (m_Callbacks.onMessage) {
        m_Callbacks.onMessage(text);
    }
}

}  // namespace orv
