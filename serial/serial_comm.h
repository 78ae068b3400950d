// The serial link: opens a port, writes whole frames (or single bytes), and runs the watcher
// thread ThreadWatchComm that moves received bytes into the receive ring m_QueueRead and
// announces them. Every byte written and read and every link event goes to the installed
// traffic tap. Open, Close, WriteFrame, WriteByte and the ring's consumer belong to one
// thread (the user-interface thread); ReadBlock and the ring's producer to the watcher.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "serial/port_open_result.h"
#include "serial/receive_queue.h"
#include "serial/serial_port.h"

namespace orv {

// Called on the watcher thread (onMessage also from Open, see there). They must not block for
// long and must not call Open or Close: hand the work to the user-interface thread.
struct SerialCallbacks {
    // New bytes are in m_QueueRead: one call per receive event, after the input queue is
    // drained, and during a long burst also after every kBlocksPerNotification blocks read.
    std::function<void(uint16_t portTag)> onReceive;
    // A message-box text for the user-interface thread to show ("m_QueueRead FULL!" once per
    // overflow episode, "Error while creating ThreadWatchComm, " + device path).
    std::function<void(const std::string& text)> onMessage;
    // Once per connection, when the port hung up or failed (device unplugged, pseudo-terminal
    // closed; the watcher has then ended) or kept refusing output (see WriteFrame; then called
    // on the writing thread). The port stays open until Close.
    std::function<void()> onLinkLost;
};

class SerialComm {
  public:
    static constexpr int kReadBlockSize = 2048;
    // During a burst that keeps the input queue from emptying, onReceive also follows every
    // this many blocks read, so that the consumer keeps draining the ring.
    static constexpr int kBlocksPerNotification = 4;
    // Longest time a write may take, for a whole frame (WriteFrame) or a byte (WriteByte).
    static constexpr int kWriteBoundMs = 300;
    // A link whose output has been refused for this long (every write since dropped) is lost.
    static constexpr int kRefusedOutputLostMs = 2000;

    explicit SerialComm(SerialCallbacks callbacks = {});
    ~SerialComm();  // closes an open port and ends the watcher
    SerialComm(const SerialComm&) = delete;
    SerialComm& operator=(const SerialComm&) = delete;

    // Opens `portName` (a name without a slash is a device under /dev) at `baud` 8N1 for
    // exclusive use and starts the watcher, whose notifications carry `portTag`. Closes a port
    // left open first. Returns 1, or 0 with nothing left open; OpenResult() tells why. When the
    // watcher cannot be started, "Error while creating ThreadWatchComm, " + device path goes to
    // onMessage.
    int Open(const std::string& portName, uint32_t baud, uint16_t portTag);
    // What the last Open came to.
    const PortOpenResult& OpenResult() const { return m_OpenResult; }
    // Ends the watcher at once, waits for it and releases the port; safe when closed.
    void Close();
    // Writes one whole frame (or any block of bytes that must not be cut), all of it or
    // nothing, without stalling the caller for long:
    //  - returns true when every byte went out (into the port's output queue);
    //  - returns false and writes nothing when not connected or the link was lost;
    //  - returns false and writes nothing when the line takes none of the frame within
    //    kWriteBoundMs (output queue full: the peer stopped reading, flow control). The frame
    //    is dropped whole. After such a drop the line counts as refusing: later frames are
    //    tried once without waiting, until one goes out. Output refused for
    //    kRefusedOutputLostMs counts as a lost link: onLinkLost follows, once, as for an
    //    unplugged device, and the link is closed to writes.
    //  - a frame the line has taken part of (the OS gives no way to reserve room for a whole
    //    frame beforehand, so a nearly full line can take part of one) is finished, never cut:
    //    its rest goes out first at the next write, as soon as the line takes it, and a frame
    //    written meanwhile is dropped whole. Returns true for it (it is on its way) and counts
    //    as a refusal until its rest went out. Only a lost link leaves a frame cut.
    // Callers send each frame with one call; its result may be ignored (a dropped request is
    // a lost request, which the request timers handle).
    bool WriteFrame(const uint8_t* bytes, size_t size);
    // Writes exactly one byte under the same rules as a one-byte frame; returns 1 or 0. For
    // protocols that need single bytes on their own; frames go through WriteFrame.
    int WriteByte(const uint8_t* byte);
    // Watcher thread only: reads what is queued, up to kReadBlockSize bytes into `buffer`.
    int ReadBlock(uint8_t* buffer);

    // Open and the link alive: cleared by Close and by a lost link.
    bool IsConnected() const;
    // Received bytes dropped since Open because the ring was full (any thread).
    uint64_t BytesLost() const { return m_QueueRead.BytesLost(); }
    const std::string& DevicePath() const;
    // SerialPort::RoundTripMs of the open port.
    int RoundTripMs() const { return m_Port.RoundTripMs(); }
    // SerialPort::PeerAddress of the open port.
    std::string PeerAddress() const { return m_Port.PeerAddress(); }

    ReceiveQueue m_QueueRead;

  private:
    void ThreadWatchComm();
    // Reads blocks into the ring until the input queue is empty or the link is closed or lost;
    // false when the port failed.
    bool DrainPort();
    void LoseLink(const std::string& why);
    void NotifyReceive();
    // Writes what the line takes of the rest of a begun frame; true when none is left.
    bool FinishBegunFrame();
    // The line refused output now: begins or continues a refusal, which ends as a lost link
    // after kRefusedOutputLostMs.
    void Refused();
    void Report(const std::string& text) const;
    // m_Port.WriteBlock, recorded by the installed traffic tap (serial/traffic_tap.h), if any,
    // in its place before whatever is read meanwhile.
    int RecordedWrite(const uint8_t* bytes, int count, int boundMs);
    // To the installed traffic tap, if any.
    void RecordRefusal(size_t size);
    void RecordLink(std::string text);

    SerialCallbacks m_Callbacks;
    SerialPort m_Port;
    std::string m_DevicePath;
    PortOpenResult m_OpenResult;
    uint16_t m_PortTag = 0;
    std::atomic<bool> m_Connected{false};
    bool m_ReadFailed = false;  // set by ReadBlock on the watcher thread
    // Writing thread only: output has been refused since m_RefusedSince.
    bool m_Refusing = false;
    std::chrono::steady_clock::time_point m_RefusedSince{};
    std::vector<uint8_t> m_BegunFrame;  // the rest of a frame the line took part of
    std::thread m_Watcher;
};

}  // namespace orv
