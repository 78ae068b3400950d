/*
 * Runs the bytes of a recorded request through a frame assembler, lets the emulated device answer
 * the first frame that completes, and returns that answer encoded for the line with the number of
 * bytes used up.
 */
#include "simulators/acu/acu_replay_model.h"

#include <string>
#include <utility>

#include "controller/protocol/acu_codes.h"
#include "simulators/acu/recorded_unit.h"

namespace orv::acusim {

AcuReplayModel::AcuReplayModel(const TrafficLog& log)
    : m_Device(0, DeviceSettings{}, UnitShownBy(log, FactoryUnit())) {}

std::optional<ReplayModel::Answer> AcuReplayModel::Take(const uint8_t* bytes, size_t count,
                                                        int64_t nowMicros) {
    FrameAssembler assembler;  // the request begins with these bytes
    for (size_t i = 0; i < count; ++i) {
        if (assembler.Push(bytes[i])) {
            const PayloadView request = assembler.Payload();
            std::string frame = AcuCodeName(request.Code());
            if (frame.empty()) {
                frame = "unknown code " + std::to_string(request.Code());
            }
            Answer answer{i + 1, std::move(frame), {}};
            // The device counts in milliseconds, so 2500 microseconds reach it as 2. When it gives
            // no payload, `bytes` stays empty but the request still counts as taken.
            if (const std::optional<Payload> payload = m_Device.Handle(request, nowMicros / 1000)) {
                answer.bytes = EncodeFrame(*payload);
            }
            return answer;
        }
        if (assembler.EndedBad()) {
            return Answer{i + 1, "bad sum", {}};
        }
    }
    // The assembler is local, so an unfinished frame is forgotten here; the next call has to start
    // from its first byte again.
    return std::nullopt;
}

std::unique_ptr<ReplayModel> MakeAcuReplayModel(const TrafficLog& log) {
    return std::make_unique<AcuReplayModel>(log);
}

}  // namespace orv::acusim
