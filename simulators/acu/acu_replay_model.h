// acu-sim's model in a replay (--replay FILE --model): the emulated ACU, holding what the record
// shows of the unit (UnitShownBy) and its own data where the record shows nothing, answers the
// requests the record cannot. It answers requests only; the reports it would send by itself
// (diagnosis, factory setting) are not sent.
#pragma once

#include <memory>
#include <optional>

#include "serial/traffic_log_reader.h"
#include "simulators/acu/acu_device.h"
#include "simulators/common/replay_model.h"

namespace orv::acusim {

class AcuReplayModel : public ReplayModel {
  public:
    explicit AcuReplayModel(const TrafficLog& log);

    // The first checked frame in `bytes` (a frame failing its checks is taken as "bad sum",
    // unanswered), answered by the device at `nowMicros`.
    std::optional<Answer> Take(const uint8_t* bytes, size_t count, int64_t nowMicros) override;

  private:
    AcuDevice m_Device;
};

std::unique_ptr<ReplayModel> MakeAcuReplayModel(const TrafficLog& log);

}  // namespace orv::acusim
