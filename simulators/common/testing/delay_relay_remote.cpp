// DelayRelay in the Windows build: the native delay-relay program (delay_relay_main.cpp), which
// process-launcher starts; it ends with this object.
#include <chrono>
#include <cstdlib>
#include <string>

#include "simulators/common/testing/delay_relay.h"

namespace orv {

DelayRelay::~DelayRelay() = default;

bool DelayRelay::Start(uint16_t targetPort, int delayMs) {
    const std::string listening = "delay-relay: listening on ";
    std::string line;
    if (!m_Relay.Start({"simulators/common/delay-relay", "--target", std::to_string(targetPort),
                        "--delay", std::to_string(delayMs)}) ||
        !m_Relay.WaitForLine(listening, std::chrono::seconds(10), &line)) {
        return false;
    }
    m_Port = static_cast<uint16_t>(std::strtoul(line.c_str() + listening.size(), nullptr, 10));
    return m_Port != 0;
}

}  // namespace orv
