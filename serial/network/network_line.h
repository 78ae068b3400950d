// A serial line reached over TCP (see network_address.h): connected and set up with a bounded
// time, then read and written as a local port is. Line data only crosses this interface: the
// Telnet framing of an RFC 2217 server stays inside.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "serial/network/network_address.h"
#include "serial/network/network_socket.h"
#include "serial/network/telnet_stream.h"
#include "serial/port_open_result.h"

namespace orv {

class NetworkLine {
  public:
    ~NetworkLine();
    NetworkLine(const NetworkLine&) = delete;
    NetworkLine& operator=(const NetworkLine&) = delete;

    // Resolves, connects and sets up the line (`baud` 8N1 through the server on an RFC 2217
    // port), all within `boundMs` (kNetworkOpenBoundMs for the programs). Nothing on failure,
    // with `result` telling why; `result` is Opened otherwise. Every wait also ends when the
    // thread's NetworkOpenCancel (network_open_cancel.h) is cancelled: then nothing more is
    // sent, the socket is closed and `result` is Cancelled.
    static std::unique_ptr<NetworkLine> Open(const NetworkAddress& address, uint32_t baud,
                                             int boundMs, PortOpenResult& result);
    // Open for a network port's name (network_address.h) within kNetworkOpenBoundMs: a
    // malformed name is BadNetworkName.
    static std::unique_ptr<NetworkLine> OpenNamed(const std::string& portName, uint32_t baud,
                                                  PortOpenResult& result);

    // The socket, for the watcher's wait (readable: call Read).
    SocketHandle Descriptor() const { return m_Socket; }
    // Line data already decoded and waiting: Read returns it without waiting.
    bool HasPending() const { return !m_Pending.empty(); }
    // As SerialPort::Read: the count of line data bytes (0: none now), -1 when the connection
    // was closed or reset.
    int Read(uint8_t* buffer, int size);
    // As SerialPort::WriteBlock, in line data bytes.
    int WriteBlock(const uint8_t* bytes, int size, int boundMs);
    // How long an answer takes to come back over the network, in milliseconds: first the round
    // trip of the connection's set-up, then refined by each write answered (the time from a
    // write to the next bytes received, smoothed). Any thread.
    int RoundTripMs() const { return m_RoundTripMs.load(std::memory_order_relaxed); }
    // The address the name resolved to, numeric.
    const std::string& PeerAddress() const { return m_PeerAddress; }

  private:
    NetworkLine(SocketHandle socket, bool telnet);
    // Sends `wire` bytes as they are, waiting for room until `boundMs`: the count sent, -1 on a
    // failed connection before any. Needs m_WriteLock.
    int SendWire(const uint8_t* wire, int size, int boundMs);
    // Reads what the socket holds into the decoder: false when the connection ended.
    bool Pull();

    SocketHandle m_Socket;
    std::unique_ptr<TelnetStream> m_Telnet;  // none on a raw socket
    std::vector<uint8_t> m_Pending;          // decoded line data not yet read
    std::vector<uint8_t> m_WireRest;         // the second byte of a doubled IAC not yet sent
    // While the server speaks first, the answers to its option requests wait here: a server
    // that refuses the line closes at once, and bytes sent to a closed connection would make
    // it reset, losing the words it wrote.
    bool m_HoldReplies = false;
    std::vector<uint8_t> m_HeldReplies;
    std::mutex m_WriteLock;  // writes come from the writer and, for Telnet
                             // answers, from the reader
    int m_SetupRoundTripMs = 0;
    std::atomic<int> m_RoundTripMs{0};
    // The time of the first write not yet followed by received bytes (0: none), in steady-clock
    // microseconds; set by the writer, taken by the reader.
    std::atomic<int64_t> m_AwaitingSince{0};
    std::string m_PeerAddress;

    friend struct NetworkLineSetup;
};

}  // namespace orv
