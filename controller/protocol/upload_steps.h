// The steps of the two default-data uploads driven by the ACU's answers: upload A
// (DATA_LOAD_BEGIN .. DATA_LOAD_END, started by the ACU) and upload B (DATA_UPDATE_BEGIN ..
// DATA_UPDATE_END, started by "Update Default Data"). Both walk the regions by file_mode, then
// the library satellites, then send their end code.
#pragma once

#include <cstdint>
#include <string>

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/controller_actions.h"

namespace orv {

// The request codes of one upload.
struct UploadCodes {
    uint8_t region;
    uint8_t satellite;
    uint8_t end;
};

// Period of the timers that bound each upload step.
constexpr int kUploadStepPeriodMs = 2000;

// The whole-number percentage `count` × 100 / `total` as the progress windows show it, at most
// 100, and "0" while the total is 0.
std::string ProgressPercentText(uint32_t count, uint32_t total);

// Upload A's first region: from file_mode (6..11 one continent, 12 all, else one region).
void ChooseLoadStart(ControllerData& data);

// One more step done: the update progress window's bar and percentage follow progress_count.
void UploadProgressStep(ControllerData& data, ControllerActions& actions);

// After a region answer: the next region by file_mode, or the first satellite.
void AfterRegionSent(const UploadCodes& codes, ControllerData& data, ControllerActions& actions);

// After a satellite answer: the next satellite, or the end code.
void AfterSatelliteSent(const UploadCodes& codes, ControllerData& data, ControllerActions& actions);

}  // namespace orv
