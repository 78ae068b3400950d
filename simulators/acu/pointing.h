// Where a dish must point to receive a geostationary satellite.
#pragma once

#include "simulators/acu/acu_records.h"

namespace orv::acusim {

// Azimuth (0..360, clockwise from north), elevation and polarisation skew in degrees for a site
// at `site` receiving the satellite at `satellite`'s orbital position.
Axes PointingAngles(const GpsPosition& site, const SatelliteEntry& satellite);

}  // namespace orv::acusim
