// Where a dish must point to receive a geostationary satellite: azimuth, elevation and
// polarisation skew from the site's position and the satellite's orbital longitude.
#pragma once

#include "controller/model/controller_data_fwd.h"

namespace orv {

struct PointingAngles {
    double azimuth = 0;    // degrees from north, 0..360
    double elevation = 0;  // degrees above the horizon
    double skew = 0;       // degrees of LNB rotation
};

// Signs the inputs in place (south latitudes and west longitudes become negative; only the exact
// characters 'S' and 'W' negate), then computes the angles. Two satellites get a fixed skew
// offset of their own: 19.2 and 28.2 east -7.0, 156.0 and 160.0 east +36.0.
//
// On the equator the azimuth and skew quotients divide by zero: they take their limits (the
// satellite due east or west, skew -90 or +90), and a satellite at the zenith (also on the site's
// meridian) gives azimuth 180 and skew 0. Finite inputs always give finite angles.
PointingAngles CalculateAntennaAngles(GpsCalculationInputs& inputs);

}  // namespace orv
