// One command line, one answer line over loopback TCP: how the Windows build's tests under Wine
// talk to the native programs that serve them (serial-peer, process-launcher), and, natively,
// the listening side of those programs.
#pragma once

#include <cstdint>
#include <string>

namespace orv {

#ifdef _WIN32
class LoopbackLines {
  public:
    LoopbackLines() = default;
    ~LoopbackLines();
    LoopbackLines(const LoopbackLines&) = delete;
    LoopbackLines& operator=(const LoopbackLines&) = delete;

    // Connects to 127.0.0.1:port; false when nothing listens there.
    bool Connect(int port);
    bool IsOpen() const;
    // Sends `command` as one line and returns the answer line (without its end); empty when the
    // connection failed.
    std::string Ask(const std::string& command);

  private:
    uintptr_t m_Socket = ~uintptr_t{0};
};
#else
// A socket listening on 127.0.0.1 at a port the system picks, which `port` receives; -1 (errno
// set) when none could be had.
int ListenOnLoopback(unsigned& port);
#endif

}  // namespace orv
