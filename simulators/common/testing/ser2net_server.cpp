/*
 * Starts ser2net through a shell script and names the port that clients open. Start fixes the mode
 * and the port, then waits for the script's ready line; PortName reads both, so it is of use only
 * after Start.
 */
#include "simulators/common/testing/ser2net_server.h"

#include <chrono>

#include "serial/network/testing/loopback_server.h"

namespace orv {

uint16_t FreeLoopbackPort() {
    // The temporary server ends with this statement, which frees its port for the caller.
    return LoopbackServer().Port();
}

bool Ser2netServer::Start(const std::string& devicePath, Ser2netMode mode, bool kickOldUser,
                          const std::string& lineSettings, uint16_t port) {
    m_Mode = mode;
    m_Port = port != 0 ? port : FreeLoopbackPort();
    if (m_Port == 0) {
        return false;
    }
    // The script is a native program: under Wine process-launcher runs it.
    return m_Process.Start({"/bin/sh", ORV_SERVE_SER2NET, devicePath,
                            mode == Ser2netMode::Rfc2217 ? "rfc2217" : "raw",
                            kickOldUser ? "true" : "false", lineSettings, std::to_string(m_Port)},
                           true) &&
           m_Process.WaitForLine("ser2net: listening on", std::chrono::seconds(10));
}

std::string Ser2netServer::PortName() const {
    return std::string(m_Mode == Ser2netMode::Rfc2217 ? "rfc2217://" : "socket://") +
           "127.0.0.1:" + std::to_string(m_Port);
}

}  // namespace orv
