// A simulator's --replay mode: plays the unit's side of a recorded traffic log (ReplayScript) on
// the pseudo-terminal, answers at their recorded distances from the request or, with `fast`, at
// once. A recorded loss of the link closes the pseudo-terminal at its recorded distance from the
// request before it, and its recorded return opens a new one behind the same link. Where the
// program leaves the record is reported on standard error: the first time always, every time
// with `verbose`; a summary follows at the end. With a model (--model) the model answers what the
// record cannot (ReplayScript), each such answer told with `verbose` and counted in the summary.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "simulators/common/frame_output.h"
#include "simulators/common/pseudo_terminal.h"
#include "simulators/common/replay_script.h"

namespace orv {

struct ReplaySettings {
    std::string name;      // the simulator's, for its messages
    std::string linkPath;  // where the line comes back after a recorded hang-up
    bool fast = false;
    bool verbose = false;
};

class ReplayServer {
  public:
    // `log` as ReadReplayLog gave it; `model` may be null (the record alone answers).
    ReplayServer(const ReplaySettings& settings, const TrafficLog& log, PseudoTerminal& terminal,
                 int wakeFd, std::unique_ptr<ReplayModel> model = nullptr);

    // Serves until kWakeStop arrives on the wake-up descriptor (returns 0) or the terminal fails
    // (returns 1).
    int Run();

  private:
    void OnBytes(const uint8_t* bytes, size_t count);
    // The recorded hang-up or return when due.
    void PlayLineEvents(int64_t nowMs);
    std::optional<int64_t> NextLineEventMs() const;
    std::string Summary() const;
    // Reads the wake-up bytes; whether kWakeStop was among them (others are ignored).
    bool WokenToStop();
    void Report(const std::string& text, bool always);
    int64_t NowMs() const;

    const ReplaySettings m_Settings;
    PseudoTerminal* m_Line;                      // nullptr while the line is down
    std::unique_ptr<PseudoTerminal> m_Returned;  // the line after a recorded return
    const int m_WakeFd;
    const std::chrono::steady_clock::time_point m_Start;
    const std::unique_ptr<ReplayModel> m_Model;  // before the script that uses it
    ReplayScript m_Script;
    FrameOutput m_Output;
    bool m_Reported = false;
    std::optional<ReplayHangUp> m_HangUp;  // the last one played or due
    std::optional<int64_t> m_HangUpAtMs;
    std::optional<int64_t> m_BackAtMs;
    bool m_HungUp = false;
    bool m_CameBack = false;
};

}  // namespace orv
