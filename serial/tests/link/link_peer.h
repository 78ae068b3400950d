// The far end of the serial line for the link tests, one implementation per platform: natively
// a pseudo-terminal that the test holds itself; in the Windows build the native program
// serial-peer behind the Wine COM port, driven over a loopback TCP connection.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orv {

// The line settings as the far end sees them.
struct PeerLineSettings {
    uint32_t baud = 0;
    int dataBits = 0;
    bool parity = true;
    bool twoStopBits = true;
};

class LinkPeer {
  public:
    virtual ~LinkPeer() = default;

    // The port name to give SerialComm::Open for the line's near end.
    virtual std::string PortName() const = 0;
    // A port name that no device stands behind.
    virtual std::string AbsentPortName() const = 0;
    // Writes `bytes` to the line.
    virtual bool Send(const std::vector<uint8_t>& bytes) = 0;
    // What came over the line, until `count` bytes came or `limit` passed.
    virtual std::vector<uint8_t> Receive(size_t count, std::chrono::milliseconds limit) = 0;
    // The device goes away (pseudo-terminal master closed), as when a USB adapter is unplugged.
    virtual bool HangUp() = 0;
    virtual bool Settings(PeerLineSettings& settings) = 0;
};

// A fresh line for one test; null with `error` set when none can be had.
std::unique_ptr<LinkPeer> MakeLinkPeer(std::string& error);

// This process's threads and open handles (descriptors), for leak checks. On Windows the threads
// that the system starts for itself (Wine's WaitCommEvent runs a thread per wait) are not
// counted.
size_t ProcessThreads();
size_t ProcessHandles();
// The threads counted and not counted, one a line, for failure messages.
std::string DescribeThreads();

// Whether the system refuses a second open of a port that is open. Wine does not (its COM ports
// ignore the sharing mode); Windows and the POSIX backend do.
bool SecondOpenRefused();

}  // namespace orv
