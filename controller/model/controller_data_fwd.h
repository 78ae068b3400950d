// The names of the controller's data for headers that only pass it on: the types declared, not
// defined, and the sizes that fixed arrays in signatures need. Only the files that read or build
// the data include controller_data.h, so that a change to it rebuilds just those.
#pragma once

#include <cstdint>

namespace orv {

constexpr int kLcdDataSize = 272;

struct AcuStatus;
struct AntennaParameters;
struct ControllerData;
struct DefaultDataSet;
enum class Exchange : uint8_t;
struct GpsCalculationInputs;
struct MoveTargets;
struct RegionRecord;
struct SatelliteRecord;

}  // namespace orv
