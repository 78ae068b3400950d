// The monitor's sky view: a polar plot seen from above with north up and east to the right, the
// horizon as the outer ring and rings every 30 degrees of elevation up to the zenith at the
// centre. The dish's reported pointing is a blue dot with a short trail of its last positions,
// the target satellite's computed pointing a green ring: the dot inside the ring is the dish on
// its satellite. Below the plot both pointings as numbers, or "No link".
#pragma once

#include <cstddef>
#include <optional>

#include "controller/monitor/status_history.h"
#include "platform/display_list.h"

namespace orv {

// Positions in the trail, the newest one included; the link's last loss ends it.
constexpr size_t kSkyTrailLength = 20;

struct SkyGeometry {
    Point centre;
    int radius = 0;  // the horizon's
};

// The plot inside a view of the given size, above the two lines of numbers.
SkyGeometry SkyGeometryFor(int width, int height);

// Where a pointing shows: the azimuth taken modulo 360, the elevation held between the horizon
// and the zenith. None for a pointing that is not a number.
std::optional<Point> SkyPoint(const SkyGeometry& geometry, SkyPosition position);

DisplayList BuildSkyView(const StatusHistory& history, int width, int height);

}  // namespace orv
