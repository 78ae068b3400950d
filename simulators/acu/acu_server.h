// The acu-sim event loop: one thread, poll() on the pseudo-terminal's master and a wake-up
// descriptor, with timers for the device's reports, delayed or split output, the hang-up and
// the DATA_LOAD_BEGIN request.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "controller/protocol/acu_frame.h"
#include "simulators/acu/acu_device.h"
#include "simulators/acu/fault_injector.h"
#include "simulators/acu/sim_options.h"
#include "simulators/common/frame_output.h"
#include "simulators/common/pseudo_terminal.h"
#include "simulators/common/signal_wake.h"

namespace orv::acusim {

// Besides kWakeStop, the byte SIGUSR1 writes to the wake-up descriptor: send DATA_LOAD_BEGIN.
constexpr char kWakeDataLoadBegin = 'L';

class AcuServer {
  public:
    AcuServer(const SimOptions& options, PseudoTerminal& terminal, int wakeFd);

    // Serves until kWakeStop arrives (returns 0), the hang-up time comes (closes the line,
    // returns 0) or the terminal fails (returns 1).
    int Run();

  private:
    int64_t NowMs() const;
    void OnBytes(const uint8_t* bytes, size_t count, int64_t nowMs);
    void OnRequest(PayloadView request, int64_t nowMs);
    void Send(const Payload& payload, int64_t nowMs);
    void WriteDue(int64_t nowMs);
    // Milliseconds until the next timed event, -1 when none is pending.
    int PollTimeoutMs(int64_t nowMs) const;
    void Log(const std::string& line, int64_t nowMs) const;

    const SimOptions m_Options;
    PseudoTerminal& m_Terminal;
    const int m_WakeFd;
    const std::chrono::steady_clock::time_point m_Start;
    AcuDevice m_Device;
    FaultInjector m_Faults;
    FrameAssembler m_Assembler;
    FrameOutput m_Output;  // whole frames or nothing
    std::optional<int64_t> m_HangupAtMs;
    std::optional<int64_t> m_LoadBeginAtMs;
    bool m_Connected = false;  // a CONNECT has arrived
};

}  // namespace orv::acusim
