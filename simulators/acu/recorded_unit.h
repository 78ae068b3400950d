// What a recorded traffic log shows of the unit: the antenna information, the current region and
// its satellites as the unit's answers (ANTENNA_INFO, REGION_INFO, SATELLITE_INFO) gave them, for
// the model that helps a replay.
#pragma once

#include "serial/traffic_log_reader.h"
#include "simulators/acu/acu_records.h"

namespace orv::acusim {

// `unit` with what the answers read in `log` show in place of its own: the identity and receiver
// of the first ANTENNA_INFO answer, the first REGION_INFO answer's region as the current one, and
// the first SATELLITE_INFO answer of each working index as that index of the current region. An
// answer that fails its checks or its layout shows nothing.
UnitState UnitShownBy(const TrafficLog& log, UnitState unit);

}  // namespace orv::acusim
