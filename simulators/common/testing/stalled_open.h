// A network port whose open never completes, for the tests that stop an open under way: either
// the connect is never answered, or an RFC 2217 server accepts and never answers the line's
// set-up. The cases come as a table, so that each program's test runs them all.
#pragma once

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "serial/network/testing/loopback_server.h"
#include "simulators/common/testing/unanswered_port.h"

namespace orv {

enum class OpenStall { Connect, SetUp };

struct StalledOpenCase {
    const char* name;
    const char* scheme;  // of the port's name
    OpenStall stall;
};

// For the test's messages: the case's name.
inline void PrintTo(const StalledOpenCase& stalled, std::ostream* out) {
    *out << stalled.name;
}

inline constexpr StalledOpenCase kStalledOpens[] = {
    {"Rfc2217ConnectUnanswered", "rfc2217", OpenStall::Connect},
    {"RawConnectUnanswered", "socket", OpenStall::Connect},
    {"Rfc2217SetUpUnanswered", "rfc2217", OpenStall::SetUp},
};

class StalledOpenServer {
  public:
    explicit StalledOpenServer(const StalledOpenCase& stalled) : m_Case(stalled) {}

    // False when the server could not be set up.
    bool Start();
    // The name of the port to open, as `SCHEME://127.0.0.1:PORT`.
    std::string PortName() const;
    // Whether an open came and waits now (its connect unanswered, or its set-up sent and
    // unanswered), within `timeout`.
    bool OpenWaits(std::chrono::milliseconds timeout);
    // Whether the opener left nothing behind within `timeout`: no connect waiting, the
    // accepted connection ended.
    bool OpenerGone(std::chrono::milliseconds timeout);

  private:
    StalledOpenCase m_Case;
    UnansweredPort m_Unanswered;
    LoopbackServer m_Silent;
};

// Starts the program `argv(portName)` (standard error joined to its output) against a server
// that stalls its open as `stalled` says, sends it SIGINT once its open waits, and checks that
// it ended within `exitWithin` with 128 + SIGINT, left no connection behind and printed a line
// beginning with `linePrefix`. Returns what it did otherwise, or "" when it did all that.
std::string InterruptDuringOpen(
    const StalledOpenCase& stalled,
    const std::function<std::vector<std::string>(const std::string& portName)>& argv,
    std::string_view linePrefix, std::chrono::milliseconds exitWithin);

}  // namespace orv
