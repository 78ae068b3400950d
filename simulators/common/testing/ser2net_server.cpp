#include "simulators/common/testing/ser2net_server.h"

#include <chrono>

#include "serial/network/testing/loopback_server.h"

namespace orv {

namespace {

// Run by /bin/sh with DEVICE ACCEPTER KICK SETTINGS PORT: ser2net takes the shell's place (so
// that stopping the process stops the server), its configuration on the command line ('#' is
// a line end there) and its PID file where it removes it when it ends. ser2net says nothing when
// it is ready; it is once its port listens (state 0A in /proc/net/tcp, the address as
// 0100007F:PORT in hex), which a watcher in the background announces: "ser2net: listening".
// One line: process-launcher takes a command per line.
constexpr const char* kServe =
    "device=$(readlink -f \"$1\") || exit 1; "
    "listening=$(printf '0100007F:%04X' \"$5\"); "
    "( for _ in $(seq 1000); do "
    "kill -0 $$ 2>/dev/null || exit 0; "
    "if awk -v a=\"$listening\" '$2 == a && $4 == \"0A\" { found = 1 } END { exit !found }' "
    "/proc/net/tcp; then echo 'ser2net: listening'; exit 0; fi; "
    "sleep 0.01; done ) & "
    "exec /usr/sbin/ser2net -n -P \"$(mktemp -u /tmp/ser2net-pid.XXXXXX)\" "
    "-Y \"connection: &line#  accepter: $2,127.0.0.1,$5#  connector: serialdev,$device,$4,local\" "
    "-Y \"  options:#    kickolduser: $3\"";

}  // namespace

uint16_t FreeLoopbackPort() {
    return LoopbackServer().Port();
}

bool Ser2netServer::Start(const std::string& devicePath, Ser2netMode mode, bool kickOldUser,
                          const std::string& lineSettings, uint16_t port) {
    m_Mode = mode;
    m_Port = port != 0 ? port : FreeLoopbackPort();
    if (m_Port == 0) {
        return false;
    }
    const std::string accepter = mode == Ser2netMode::Rfc2217 ? "telnet(rfc2217),tcp" : "tcp";
    return m_Process.Start({"/bin/sh", "-c", kServe, "ser2net", devicePath, accepter,
                            kickOldUser ? "true" : "false", lineSettings, std::to_string(m_Port)},
                           true) &&
           m_Process.WaitForLine("ser2net: listening", std::chrono::seconds(10));
}

std::string Ser2netServer::PortName() const {
    return std::string(m_Mode == Ser2netMode::Rfc2217 ? "rfc2217://" : "socket://") +
           "127.0.0.1:" + std::to_string(m_Port);
}

}  // namespace orv
