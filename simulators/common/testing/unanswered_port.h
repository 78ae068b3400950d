// A loopback TCP port whose connects are never answered, as those to a host that is away: a
// listener whose queue (of one) a connection of its own fills, so that the kernel drops every
// later connection request. It never accepts and never sends.
#pragma once

#include <cstdint>

namespace orv {

class UnansweredPort {
  public:
    UnansweredPort() = default;
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort&) = delete;
    UnansweredPort& operator=(const UnansweredPort&) = delete;

    // False when the port could not be set up.
    bool Start();
    uint16_t Port() const { return m_Port; }
    // A connect to the port is waiting for its answer now.
    bool ConnectWaiting() const;

  private:
    int m_Listener = -1;
    int m_Filler = -1;  // the connection that fills the listener's queue
    uint16_t m_Port = 0;
};

}  // namespace orv
