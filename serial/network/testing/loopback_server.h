// A TCP server on loopback for the network line's tests, in both builds: it listens on a free
// port and serves one connection at a time, accepted, written, read and ended when the test
// says, with the system's calls only (none of the network line's own).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

class LoopbackServer {
  public:
    LoopbackServer();  // listens; Port() is 0 when it could not
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return m_Port; }
    // Accepts the next connection, waiting for it at most `waitMs`.
    bool Accept(int waitMs = 5000);
    bool Send(const std::vector<uint8_t>& bytes);
    // What the client sent, until `count` bytes came or `waitMs` passed.
    std::vector<uint8_t> Receive(size_t count, int waitMs = 5000);
    // Whether the client ended the connection within `waitMs`, whatever it sent before.
    bool Ended(int waitMs = 5000);
    // Ends the accepted connection: in order (a close), or at once with a reset.
    void Close();
    void Reset();

  private:
    enum class Arrival { Bytes, Ended, NotInTime };
    // Reads what the client sent next into `bytes`, waiting for it until `deadline`.
    Arrival NextChunk(std::chrono::steady_clock::time_point deadline, std::vector<uint8_t>& bytes);

    intptr_t m_Listener = -1;
    intptr_t m_Client = -1;
    uint16_t m_Port = 0;
};

}  // namespace orv
