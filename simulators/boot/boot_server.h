// The boot-sim event loop: one thread, poll() on the pseudo-terminal's master and a wake-up
// descriptor; every answer goes out whole or not at all, whatever the state of the line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "simulators/boot/boot_device.h"
#include "simulators/boot/boot_options.h"
#include "simulators/common/frame_output.h"
#include "simulators/common/pseudo_terminal.h"

namespace orv::bootsim {

class BootServer : private BootEvents {
  public:
    BootServer(const SimOptions& options, PseudoTerminal& terminal, int wakeFd);

    // Serves until the wake-up descriptor becomes readable (returns 0) or the terminal fails
    // (returns 1).
    int Run();

  private:
    void Send(const std::vector<uint8_t>& bytes) override;
    void Log(const std::string& line) override;
    void Finished(const std::vector<uint8_t>& flash) override;
    void WriteWaiting();
    int64_t NowMs() const;

    const SimOptions m_Options;
    PseudoTerminal& m_Terminal;
    const int m_WakeFd;
    const std::chrono::steady_clock::time_point m_Start;
    BootDevice m_Device;
    FrameOutput m_Output;
};

}  // namespace orv::bootsim
