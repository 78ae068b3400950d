// The operating system's side of the serial link: one open port plus the wake-up object that
// interrupts the watcher's wait. Each platform provides this class in its own source file;
// everything above it (draining, the ring, notifications) is shared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "serial/port_open_result.h"

namespace orv {

enum class PortEvent {
    Readable,  // received bytes are waiting (or a receive event came with none)
    Woken,     // Wake() was called
    Failed,    // the port hung up or failed: nothing more will arrive on it
};

class SerialPort {
  public:
    SerialPort();
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens the device for exclusive use, configures it raw at `baud` 8N1 and clears both
    // queues. All or nothing: on failure nothing stays open and the result tells why. On Linux
    // a device that another program has open already (see OtherPortHolder) and the terminal
    // this program runs in are refused, untouched. A network port (network/network_address.h)
    // is connected and set up instead, within kNetworkOpenBoundMs.
    PortOpenResult Open(const std::string& devicePath, uint32_t baud);
    // Makes the wake-up object. Needs an open port; the system's error when it refuses.
    PortOpenResult CreateWakeup();
    // Releases the port and the wake-up object; safe when nothing is open.
    void Close();

    // Watcher thread: blocks until bytes arrive, Wake() is called or the port fails.
    PortEvent Wait();
    // Watcher thread: reads what is queued, up to `size` bytes, without blocking.
    // Returns the count (0 when nothing is queued) or -1 when the port failed.
    int Read(uint8_t* buffer, int size);
    // Writes the `size` bytes of `bytes` in order, waiting for room in the output queue until
    // `boundMs` milliseconds have passed (0: only what the queue takes at once). Returns the
    // count written: `size`; 0 when the line took none in time; between the two when it
    // stopped taking them part-way through; -1 when the port failed before any was written.
    int WriteBlock(const uint8_t* bytes, int size, int boundMs);
    // How long an answer takes to come back beyond the unit's own time, in milliseconds: 0 on a
    // local port; the measured round trip of a network port. Any thread.
    int RoundTripMs() const;
    // The numeric address a network port is connected to; empty for a device.
    std::string PeerAddress() const;
    // Ends a Wait() in progress or the next one; any thread.
    void Wake();

  private:
    struct Handles;
    std::unique_ptr<Handles> m_Handles;
};

// The path the OS opens for a port name as listed: on POSIX a name without a slash is a device
// under /dev.
std::string DevicePathFor(const std::string& portName);

}  // namespace orv
