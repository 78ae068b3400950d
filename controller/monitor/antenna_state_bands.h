// The antenna states as the monitor's chart shows them: a background colour and a legend name
// each. The codes are those of the status indicators (2 initialise .. 7 diagnosis).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/dialog.h"

namespace orv {

struct StateBand {
    uint8_t state;
    const char* name;
    Rgb color;
};

// In the order of the main window's status rows.
std::span<const StateBand> StateBands();

// The band of an antenna state; none for a state without a status row (0, 1, above 7).
std::optional<StateBand> BandOf(uint8_t antennaState);

}  // namespace orv
