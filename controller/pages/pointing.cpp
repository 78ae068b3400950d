/*
 * Signs the inputs, converts them to radians and derives elevation, azimuth and skew from the same
 * latitude and longitude difference.
 */
#include "controller/pages/pointing.h"

#include <cmath>

#include "controller/model/controller_data.h"

namespace orv {

namespace {

// Radius of the geostationary orbit in Earth radii.
constexpr double kOrbitRadius = 6.610726638173511;

struct SkewOffset {
    double satelliteLongitude;  // signed, east positive; compared exactly
    double offset;
};
constexpr SkewOffset kSkewOffsets[] = {{19.2, -7.0}, {28.2, -7.0}, {156.0, 36.0}, {160.0, 36.0}};

// atan(numerator / denominator), with a zero denominator taken as +0: the limit +-pi/2 for a
// non-zero numerator, 0 for 0/0.
double AtanOfQuotient(double numerator, double denominator) {
    if (denominator == 0) {
        return numerator == 0 ? 0 : std::copysign(std::atan(1.0) * 2, numerator);
    }
    return std::atan(numerator / denominator);
}

}  // namespace

// The signs stay in the struct beside unchanged hemisphere letters, so a second call on the same
// inputs would turn 45 'S' from -45 back to 45. Fill the struct afresh before each call.
PointingAngles CalculateAntennaAngles(GpsCalculationInputs& in) {
    const double k = 180 / (4 * std::atan(1.0));
    if (in.site_latitude_hemisphere == 'S') {
        in.site_latitude = -in.site_latitude;
    }
    if (in.site_longitude_hemisphere == 'W') {
        in.site_longitude = -in.site_longitude;
    }
    if (in.satellite_hemisphere == 'W') {
        in.satellite_longitude = -in.satellite_longitude;
    }
    const double phi = in.site_latitude / k;
    const double delta = (in.site_longitude - in.satellite_longitude) / k;

    PointingAngles angles;
    const double c = std::cos(phi) * std::cos(delta);
    angles.elevation =
        k * AtanOfQuotient(kOrbitRadius * c - 1, kOrbitRadius * std::sqrt(1 - c * c));

    // For a site at 45 N, 0 E and a satellite at 19.2 E the arctangent is -26.2 degrees and the
    // azimuth 153.8. At 45 S it is +26.2, and the 180 comes off again.
    angles.azimuth = k * AtanOfQuotient(std::tan(delta), std::sin(phi)) + 180;
    if (in.site_latitude < 0) {
        angles.azimuth -= 180;
    }
    if (angles.azimuth < 0) {
        angles.azimuth += 360;
    }

    // The same northern site gets 18.2 degrees here, and the table entry for 19.2 lowers it to
    // 11.2.
    angles.skew = -k * AtanOfQuotient(std::sin(delta), std::tan(phi));
    for (const SkewOffset& entry : kSkewOffsets) {
        if (in.satellite_longitude == entry.satelliteLongitude) {
            angles.skew += entry.offset;
        }
    }
    return angles;
}

}  // namespace orv
