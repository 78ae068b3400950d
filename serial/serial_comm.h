// The serial link: opens a port, writes bytes one at a time, and runs the watcher thread
// ThreadWatchComm that moves received bytes into the receive ring m_QueueRead and announces them.
// Open, Close, WriteByte and the ring's consumer belong to one thread (the user-interface thread);
// ReadBlock and the ring's producer to the watcher.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "serial/receive_queue.h"
#include "serial/serial_port.h"

namespace orv {

// Called on the watcher thread (onMessage also from Open, see there). They must not block for
// long and must not call Open or Close: hand the work to the user-interface thread.
struct SerialCallbacks {
    // New bytes are in m_QueueRead: one call per receive event, after the input queue is drained.
    std::function<void(uint16_t portTag)> onReceive;
    // A message-box text for the user-interface thread to show ("m_QueueRead FULL!",
    // "Error while creating ThreadWatchComm, " + device path).
    std::function<void(const std::string& text)> onMessage;
    // Once, when the port hung up or failed (device unplugged, pseudo-terminal closed). The
    // watcher has then ended; the port stays open until Close.
    std::function<void()> onLinkLost;
};

class SerialComm {
  public:
    static constexpr int kReadBlockSize = 2048;

    explicit SerialComm(SerialCallbacks callbacks = {});
    ~SerialComm();  // closes an open port and ends the watcher
    SerialComm(const SerialComm&) = delete;
    SerialComm& operator=(const SerialComm&) = delete;

    // Opens `portName` (a name without a slash is a device under /dev) at `baud` 8N1 for
    // exclusive use and starts the watcher, whose notifications carry `portTag`. Closes a port
    // left open first. Returns 1, or 0 with nothing left open. When the watcher cannot be
    // started, "Error while creating ThreadWatchComm, " + device path goes to onMessage.
    int Open(const std::string& portName, uint32_t baud, uint16_t portTag);
    // Why the last Open failed: the system's error code (errno), 0 when unknown.
    int OpenError() const;
    // Ends the watcher at once, waits for it and releases the port; safe when closed.
    void Close();
    // Writes exactly one byte; returns 1, or 0 when not connected, the link is lost or the
    // byte could not be written.
    int WriteByte(const uint8_t* byte);
    // Watcher thread only: reads what is queued, up to kReadBlockSize bytes into `buffer`.
    int ReadBlock(uint8_t* buffer);

    // Open and the link alive: cleared by Close and by a lost link.
    bool IsConnected() const;
    const std::string& DevicePath() const;

    ReceiveQueue m_QueueRead;

  private:
    void ThreadWatchComm();
    // Reads blocks into the ring until the input queue is empty; false when the port failed.
    bool DrainPort();
    void LoseLink();
    void Report(const std::string& text) const;

    SerialCallbacks m_Callbacks;
    SerialPort m_Port;
    std::string m_DevicePath;
    uint16_t m_PortTag = 0;
    std::atomic<bool> m_Connected{false};
    bool m_ReadFailed = false;  // set by ReadBlock on the watcher thread
    std::thread m_Watcher;
};

}  // namespace orv
