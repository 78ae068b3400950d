/*
 * Checks the antenna's movement over time and the angles at which it has to point. AntennaMotion
 * is stepped with AdvanceTo at chosen milliseconds, after which its state and position are read;
 * the tests cover arrival, step size, manual moves and the GPS link. PointingAngles is a pure
 * calculation here, checked against a table of sites and satellites.
 */
#include "simulators/acu/antenna_motion.h"

#include <gtest/gtest.h>

#include "simulators/acu/pointing.h"

namespace orv::acusim {
namespace {

// Order is azimuth, elevation, skew, in degrees. From home to the satellite the ways are 30, 15
// and 10 degrees, so azimuth takes longest and decides when the dish arrives.
constexpr Axes kHome{100, 20, 0};
constexpr Axes kSatellite{130, 35, -10};

TEST(AntennaMotion, SearchLastsUntilTheDishArrives) {
    AntennaMotion antenna(0, kHome, kSatellite);
    antenna.AdvanceTo(AntennaMotion::kInitialiseMs);
    EXPECT_EQ(antenna.State(), kSearch);
    EXPECT_DOUBLE_EQ(antenna.Position().azimuth, kHome.azimuth) << "holds while initialising";
    // 30 degrees of azimuth at 10 degrees per second: 3 s, longer than the shortest search.
    const int64_t arrival = AntennaMotion::kInitialiseMs + 3000;
    antenna.AdvanceTo(arrival - 1);
    EXPECT_EQ(antenna.State(), kSearch);
    antenna.AdvanceTo(arrival);
    EXPECT_EQ(antenna.State(), kTracking);
    EXPECT_DOUBLE_EQ(antenna.Position().azimuth, kSatellite.azimuth);
    EXPECT_DOUBLE_EQ(antenna.Position().elevation, kSatellite.elevation);
    EXPECT_DOUBLE_EQ(antenna.Position().skew, kSatellite.skew);
}

// The result must not depend on how often the antenna is advanced. Steps of 7 ms end at 3696, so
// one more call brings the second antenna to 3700 too. The small tolerance covers rounding that
// adds up over many steps.
TEST(AntennaMotion, OneLargeStepEqualsManySmallOnes) {
    AntennaMotion big(0, kHome, kSatellite);
    AntennaMotion small(0, kHome, kSatellite);
    big.AdvanceTo(3700);
    for (int64_t t = 0; t <= 3700; t += 7) {
        small.AdvanceTo(t);
    }
    small.AdvanceTo(3700);
    EXPECT_EQ(big.State(), small.State());
    EXPECT_NEAR(big.Position().azimuth, small.Position().azimuth, 1e-9);
}

// An earlier time than the last one must leave the position as it was, neither undoing nor
// repeating movement.
TEST(AntennaMotion, TimeNeverRunsBackwards) {
    AntennaMotion antenna(1000, kHome, kSatellite);
    antenna.AdvanceTo(5000);
    const Axes at5000 = antenna.Position();
    antenna.AdvanceTo(4000);
    EXPECT_DOUBLE_EQ(antenna.Position().azimuth, at5000.azimuth);
}

// The antenna starts on its satellite, so only the manual move can shift it. An axis given as
// nullopt holds its place. At 10 degrees per second, 250 ms raises the elevation by 2.5, from 35
// to 37.5.
TEST(AntennaMotion, MoveToStopsAndSlewsOnlyTheGivenAxis) {
    AntennaMotion antenna(0, kSatellite, kSatellite);
    antenna.AdvanceTo(10000);
    ASSERT_EQ(antenna.State(), kTracking);
    antenna.MoveTo(10000, std::nullopt, 40.0, std::nullopt);
    EXPECT_EQ(antenna.State(), kStopSetup);
    antenna.AdvanceTo(10250);
    EXPECT_DOUBLE_EQ(antenna.Position().elevation, 37.5);
    antenna.AdvanceTo(20000);
    EXPECT_DOUBLE_EQ(antenna.Position().elevation, 40.0);
    EXPECT_DOUBLE_EQ(antenna.Position().azimuth, kSatellite.azimuth);
    EXPECT_EQ(antenna.State(), kStopSetup);
}

TEST(AntennaMotion, GpsLinksAfterInitialising) {
    AntennaMotion antenna(0, kHome, kSatellite);
    EXPECT_EQ(antenna.GpsLink(), 2);
    antenna.AdvanceTo(AntennaMotion::kInitialiseMs);
    EXPECT_EQ(antenna.GpsLink(), 1);
}

// Units differ between the fields: site coordinates are in hundredths of a degree (868 is 8.68),
// the satellite's longitude in tenths (192 is 19.2), and the expected angles in whole degrees with
// fractions.
struct PointingCase {
    GpsPosition site;
    uint16_t satelliteLongitude10;
    char hemisphere;
    Axes expected;
};

class Pointing : public testing::TestWithParam<PointingCase> {};

TEST_P(Pointing, AnglesOfAGeostationarySatellite) {
    SatelliteEntry satellite;
    satellite.longitude10 = GetParam().satelliteLongitude10;
    satellite.hemisphere = static_cast<uint8_t>(GetParam().hemisphere);
    const Axes axes = PointingAngles(GetParam().site, satellite);
    EXPECT_NEAR(axes.azimuth, GetParam().expected.azimuth, 0.2);
    EXPECT_NEAR(axes.elevation, GetParam().expected.elevation, 0.2);
    EXPECT_NEAR(axes.skew, GetParam().expected.skew, 0.2);
}

// Straight overhead any azimuth would do geometrically, so the second case fixes the value as 180.
// The skew's sign depends on the hemisphere too: the satellite lies east of both Frankfurt and
// Sydney, yet the skew is positive in the first and negative in the second.
INSTANTIATE_TEST_SUITE_P(Sites, Pointing,
                         testing::Values(
                             // Frankfurt, 19.2 E: south-south-east.
                             PointingCase{{868, 'E', 5011, 'N'}, 192, 'E', {166.4, 31.6, 8.7}},
                             // On the equator under the satellite: straight up.
                             PointingCase{{0, 'E', 0, 'N'}, 0, 'E', {180.0, 90.0, 0.0}},
                             // Sydney, 152.0 E: northward, from the southern hemisphere.
                             PointingCase{{15121, 'E', 3387, 'S'}, 1520, 'E', {1.4, 50.6, -1.2}},
                             // Boston, 97.0 W: south-west.
                             PointingCase{{7106, 'W', 4236, 'N'}, 970, 'W', {215.8, 34.5, -25.6}}));

}  // namespace
}  // namespace orv::acusim
