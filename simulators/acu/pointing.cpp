/*
 * Computes dish angles from the site and the satellite's longitude, with the earth taken as a
 * sphere. For 8.68 E, 50.11 N and a satellite at 19.2 E it gives azimuth 166.4, elevation 31.7 and
 * skew 8.7.
 */
#include "simulators/acu/pointing.h"

#include <cmath>
#include <numbers>

namespace orv::acusim {

namespace {

constexpr double kEarthToOrbitRatio = 6378.0 / 42164.0;  // earth radius / orbit radius
constexpr double kRadians = std::numbers::pi / 180.0;

double Signed(double magnitude, uint8_t hemisphere, uint8_t negative) {
    return hemisphere == negative ? -magnitude : magnitude;
}

}  // namespace

Axes PointingAngles(const GpsPosition& site, const SatelliteEntry& satellite) {
    const double latitude = Signed(site.latitude100 / 100.0, site.latitudeHemisphere, 'S');
    const double longitude = Signed(site.longitude100 / 100.0, site.longitudeHemisphere, 'W');
    const double orbit = Signed(satellite.longitude10 / 10.0, satellite.hemisphere, 'W');

    const double phi = latitude * kRadians;
    // Needs no wrapping at 180 degrees, because only its sine and cosine are used.
    const double delta = (orbit - longitude) * kRadians;
    const double c = std::cos(phi) * std::cos(delta);

    Axes axes;
    // Negative when the satellite is below the horizon, about 81.3 degrees of arc away.
    axes.elevation = std::atan2(c - kEarthToOrbitRatio, std::sqrt(1.0 - c * c)) / kRadians;
    axes.azimuth = std::atan2(std::sin(delta), -std::sin(phi) * std::cos(delta)) / kRadians;
    if (axes.azimuth < 0) {
        axes.azimuth += 360.0;
    }
    // Keeps a zero tangent at the equator out of the division.
    axes.skew = std::abs(std::tan(phi)) < 1e-9
                    ? 0.0
                    : std::atan(std::sin(delta) / std::tan(phi)) / kRadians;
    return axes;
}

}  // namespace orv::acusim
