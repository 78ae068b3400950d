// Debian's ser2net on loopback in front of a pseudo-terminal, for the tests that reach a line
// over the network: one connection in RFC 2217 (Telnet) or raw TCP mode, on a free port, started
// by scripts/serve-ser2net.sh. In both builds: the Windows build's tests under Wine have
// process-launcher start it natively.
#pragma once

#include <cstdint>
#include <string>

#include "simulators/common/child_process.h"

namespace orv {

enum class Ser2netMode { Rfc2217, Raw };

class Ser2netServer {
  public:
    // Serves `devicePath` (a pseudo-terminal of the native file system, or a link to one), its
    // line set to `lineSettings` (as ser2net writes them: 57600n81) and waits (ten seconds at the
    // most) until it listens. With `kickOldUser` a new client pushes out the one connected;
    // without, the new one is refused with the server's words. It listens on loopback `port`, on
    // a free one when 0 (a server started again after Stop takes Port() to come back where it
    // was). False when ser2net is missing or did not start.
    bool Start(const std::string& devicePath, Ser2netMode mode, bool kickOldUser = true,
               const std::string& lineSettings = "57600n81", uint16_t port = 0);
    void Stop() { m_Process.Stop(); }

    uint16_t Port() const { return m_Port; }
    // The port name the programs open: rfc2217://127.0.0.1:PORT or socket://127.0.0.1:PORT.
    std::string PortName() const;

  private:
    ChildProcess m_Process;
    Ser2netMode m_Mode = Ser2netMode::Rfc2217;
    uint16_t m_Port = 0;
};

// A loopback TCP port nothing listens on now (the system's pick, released at once).
uint16_t FreeLoopbackPort();

}  // namespace orv
