// The pointing angles against worked examples, shown as the page shows them ("%3.1f").
#include "controller/pages/pointing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/format.h"
#include "controller/model/controller_data.h"

namespace orv {
namespace {

struct Site {
    double siteLatitude;
    char latitudeHemisphere;
    double siteLongitude;
    char longitudeHemisphere;
    double satellite;
    char satelliteHemisphere;
};

std::string Describe(const Site& s) {
    return Format("%g%c %g%c, satellite %g%c", s.siteLatitude, s.latitudeHemisphere,
                  s.siteLongitude, s.longitudeHemisphere, s.satellite, s.satelliteHemisphere);
}

struct Example {
    Site site;
    const char* azimuth;
    const char* elevation;
    const char* skew;  // nullptr: not part of the example
};

constexpr Example kExamples[] = {
    {{37.5, 'N', 127.0, 'E', 113.0, 'E'}, "202.3", "44.1", "-17.5"},
    {{37.5, 'N', 127.0, 'E', 116.0, 'E'}, "197.7", "45.0", "-14.0"},
    {{50.0, 'N', 10.0, 'E', 19.2, 'E'}, "168.1", "32.0", "0.6"},    // skew offset -7.0
    {{50.0, 'N', 10.0, 'E', 19.2, 'W'}, "216.1", "26.3", "-22.3"},  // west: no offset
    {{33.87, 'S', 151.2, 'E', 156.0, 'E'}, "8.6", "50.3", "28.9"},  // offset +36.0
    {{40.0, 'N', 70.0, 'W', 101.0, 'W'}, "223.1", "33.8", "-31.5"},
    {{51.5, 'N', 0.12, 'W', 28.2, 'E'}, "145.4", "25.4", "13.7"},      // offset -7.0
    {{36.85, 'S', 174.76, 'E', 160.0, 'E'}, "336.3", "44.5", "54.8"},  // offset +36.0
    {{36.85, 'S', 174.76, 'E', 160.0, 'W'}, "38.2", "39.7", "-29.6"},
    // On the site's own meridian: due south from the north, due north from the south.
    {{37.5, 'N', 127.0, 'E', 127.0, 'E'}, "180.0", "46.5", nullptr},
    {{33.87, 'S', 151.2, 'E', 151.2, 'E'}, "0.0", nullptr, nullptr},
    // A hemisphere byte other than 'S' or 'W' counts as north or east.
    {{37.5, 'n', 127.0, 'w', 113.0, 'x'}, "202.3", "44.1", "-17.5"},
};

GpsCalculationInputs Inputs(const Site& e) {
    GpsCalculationInputs in;
    in.site_latitude = e.siteLatitude;
    in.site_latitude_hemisphere = e.latitudeHemisphere;
    in.site_longitude = e.siteLongitude;
    in.site_longitude_hemisphere = e.longitudeHemisphere;
    in.satellite_longitude = e.satellite;
    in.satellite_hemisphere = e.satelliteHemisphere;
    return in;
}

std::string Shown(double value) {
    return Format("%3.1f", value);
}

TEST(Pointing, WorkedExamples) {
    for (const Example& e : kExamples) {
        SCOPED_TRACE(Describe(e.site));
        GpsCalculationInputs in = Inputs(e.site);
        const PointingAngles a = CalculateAntennaAngles(in);
        EXPECT_EQ(Shown(a.azimuth), e.azimuth);
        if (e.elevation != nullptr) {
            EXPECT_EQ(Shown(a.elevation), e.elevation);
        }
        if (e.skew != nullptr) {
            EXPECT_EQ(Shown(a.skew), e.skew);
        }
    }
}

TEST(Pointing, SignsTheInputsOnce) {
    GpsCalculationInputs in = Inputs({33.87, 'S', 70.0, 'W', 19.2, 'W'});
    CalculateAntennaAngles(in);
    EXPECT_EQ(in.site_latitude, -33.87);
    EXPECT_EQ(in.site_longitude, -70.0);
    EXPECT_EQ(in.satellite_longitude, -19.2);
}

// On the equator the quotients divide by zero: the limits are shown, never "nan" or "inf".
TEST(Pointing, EquatorGivesLimitsNotNan) {
    struct Case {
        Site site;
        const char* azimuth;
        const char* elevation;
        const char* skew;
    };
    const Case cases[] = {
        // Satellite to the east: due east, skew at its limit.
        {{0.0, 'N', 10.0, 'E', 20.0, 'E'}, "90.0", nullptr, "90.0"},
        {{0.0, 'S', 10.0, 'E', 20.0, 'E'}, "90.0", nullptr, "90.0"},  // -0 is the equator too
        // Satellite to the west.
        {{0.0, 'N', 10.0, 'E', 0.0, 'E'}, "270.0", nullptr, "-90.0"},
        // Overhead: straight up, azimuth 180, no skew.
        {{0.0, 'N', 10.0, 'E', 10.0, 'E'}, "180.0", "90.0", "0.0"},
        {{0.0, 'S', 10.0, 'W', 10.0, 'W'}, "180.0", "90.0", "0.0"},
        // The far side of the Earth.
        {{0.0, 'N', 0.0, 'E', 180.0, 'E'}, nullptr, "-90.0", nullptr},
    };
    for (const Case& c : cases) {
        GpsCalculationInputs in = Inputs(c.site);
        SCOPED_TRACE(Describe(c.site));
        const PointingAngles a = CalculateAntennaAngles(in);
        for (double v : {a.azimuth, a.elevation, a.skew}) {
            EXPECT_TRUE(std::isfinite(v));
        }
        if (c.azimuth != nullptr) {
            EXPECT_EQ(Shown(a.azimuth), c.azimuth);
        }
        if (c.elevation != nullptr) {
            EXPECT_EQ(Shown(a.elevation), c.elevation);
        }
        if (c.skew != nullptr) {
            EXPECT_EQ(Shown(std::abs(a.skew) < 0.05 ? 0.0 : a.skew), c.skew);
        }
    }
}

}  // namespace
}  // namespace orv
