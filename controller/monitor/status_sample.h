// A monitor sample from what the controller knows right after a STATUS answer was stored.
#pragma once

#include <cstdint>

#include "controller/model/controller_data_fwd.h"
#include "controller/monitor/status_history.h"

namespace orv {

// The target is working satellite `target_index` of the selection; its pointing is computed
// from the current region's position (which every STATUS answer brings) as the Set GPS page's
// "Use Antenna GPS" does.
StatusSample SampleStatus(const ControllerData& data, int64_t timeMs);

}  // namespace orv
