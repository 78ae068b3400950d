// The Set GPS page: the antenna's position and link lamps, and the angle calculation.
#include <gtest/gtest.h>

#include "controller/model/controller_data.h"
#include "controller/pages/tests/page_fixture.h"
#include "controller/resources/set_gps_page.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace set_gps;

// Checks that the page turns a site and a satellite longitude into azimuth, elevation and skew,
// and that its lamps follow the GPS link. The site comes either from the connected antenna or from
// typed text, with hemisphere lists supplying the signs. Results change when one of the two
// calculation buttons is pressed, not when fields change. Showing the page greys the lamps, so the
// lamp test takes care when it does so.
class SetGpsPageTest : public PageTest {
  protected:
    Set_GPS& Page() {
        Show(kSetGpsPageIndex);
        return window->SetGpsPage();
    }
    // Reads the texts without showing the page again, so looking at the results does not disturb
    // the page.
    std::vector<std::string> Results() {
        Set_GPS& page = window->SetGpsPage();
        return {page.GetText(kAzimuth), page.GetText(kElevation), page.GetText(kSkew)};
    }
};

TEST_F(SetGpsPageTest, ShowsTheAntennaPositionAndTheTargetsLongitude) {
    Connected();
    Set_GPS& page = Page();
    EXPECT_EQ(page.GetText(kAntennaLongitude), "8.68");
    EXPECT_EQ(page.GetText(kAntennaLongitudeHemisphere), "E");
    EXPECT_EQ(page.GetText(kAntennaLatitude), "50.11");
    EXPECT_EQ(page.GetText(kAntennaLatitudeHemisphere), "N");
    EXPECT_EQ(page.GetCount(kSatelliteList), 5);
    EXPECT_EQ(page.GetCurSel(kSatelliteList), 0);
    EXPECT_EQ(page.GetText(kSatelliteLongitude), "19.2");
    EXPECT_EQ(page.GetCurSel(kSatelliteHemisphere), 0);

    // "Use Antenna GPS": site 50.11 N 8.68 E, satellite 19.2 E (skew offset).
    ASSERT_TRUE(window_test::Click(page, kUseAntennaGps));
    // The satellite lies 10.52 degrees east of the site, so it stands east of due south: 180 less
    // about 13.6 gives 166.4.
    EXPECT_EQ(Results(), (std::vector<std::string>{"166.4", "31.7", "1.7"}));

    // Another satellite changes its longitude fields only.
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 4));
    EXPECT_EQ(page.GetText(kSatelliteLongitude), "0.8");
    EXPECT_EQ(page.GetCurSel(kSatelliteHemisphere), 1);
    // Still the angles for 19.2 E; they stay until a calculation is asked for.
    EXPECT_EQ(Results(), (std::vector<std::string>{"166.4", "31.7", "1.7"}));
}

TEST_F(SetGpsPageTest, RegionGpsFromTypedValues) {
    Set_GPS& page = Page();
    page.ReplaceEditText(kRegionLongitude, "127.0");
    ASSERT_TRUE(window_test::Pick(page, kRegionLongitudeHemisphere, 0));
    page.ReplaceEditText(kRegionLatitude, "37.5");
    ASSERT_TRUE(window_test::Pick(page, kRegionLatitudeHemisphere, 0));
    page.ReplaceEditText(kSatelliteLongitude, "113.0");
    ASSERT_TRUE(window_test::Pick(page, kSatelliteHemisphere, 0));
    ASSERT_TRUE(window_test::Click(page, kUseRegionGps));
    // Here the satellite is 14 degrees west of the site, so azimuth passes 180 and skew turns
    // negative. No unit is connected, as typed values are enough.
    EXPECT_EQ(Results(), (std::vector<std::string>{"202.3", "44.1", "-17.5"}));
}

TEST_F(SetGpsPageTest, UntouchedHemispheresCountAsWestAndSouth) {
    Set_GPS& page = Page();
    page.ReplaceEditText(kRegionLongitude, "127.0");
    page.ReplaceEditText(kRegionLatitude, "37.5");
    page.ReplaceEditText(kSatelliteLongitude, "113.0");
    ASSERT_TRUE(window_test::Click(page, kUseRegionGps));
    const GpsCalculationInputs& in = window->Data().gps_inputs;
    // No hemisphere was picked, and anything but row 0 gives a minus sign. The inputs are read
    // from the data because the angles alone would not show which sign was used.
    EXPECT_EQ(in.site_longitude, -127.0);
    EXPECT_EQ(in.site_latitude, -37.5);
    EXPECT_EQ(in.satellite_longitude, -113.0);
}

// Letters, "inf" or "nan" as latitude read as 0: the equator, shown with finite values.
TEST_F(SetGpsPageTest, NothingTypedEverShowsNanOrInf) {
    Set_GPS& page = Page();
    ASSERT_TRUE(window_test::Pick(page, kRegionLongitudeHemisphere, 0));
    ASSERT_TRUE(window_test::Pick(page, kSatelliteHemisphere, 0));
    for (const char* latitude : {"abc", "nan", "inf", ""}) {
        // On the equator the usual azimuth formula divides by the sine of latitude, which is 0.
        // With the site at 10.0, satellite 20.0 leads to a nonzero number over zero (inf) and 10.0
        // to zero over zero (nan).
        for (const char* satellite : {"20.0", "10.0"}) {
            page.ReplaceEditText(kRegionLatitude, latitude);
            page.ReplaceEditText(kRegionLongitude, "10.0");
            page.ReplaceEditText(kSatelliteLongitude, satellite);
            ASSERT_TRUE(window_test::Click(page, kUseRegionGps));
            for (const std::string& shown : Results()) {
                EXPECT_EQ(shown.find("nan"), std::string::npos) << latitude << " " << shown;
                EXPECT_EQ(shown.find("inf"), std::string::npos) << latitude << " " << shown;
            }
        }
    }
    // Reads the last pass, where site and satellite share longitude 10.0; azimuth has no direction
    // there and is shown as 180.0.
    EXPECT_EQ(Results()[0], "180.0") << "a satellite overhead";
}

TEST_F(SetGpsPageTest, LampsGreyWhenShownThenFollowStatus) {
    Connected();
    clock.Advance(2000);  // the ACU's GPS links after its initialisation
    Serve();
    // Taken from the window and not through Page(), which would show the page and grey the lamps
    // under test.
    Set_GPS& page = window->SetGpsPage();
    ASSERT_EQ(window->Data().acu_status.gps_link, 1);
    EXPECT_EQ(page.GetLamp(Set_GPS::kLinkLampSlot)->fill, kBlue);
    EXPECT_EQ(page.GetLamp(Set_GPS::kNotLinkLampSlot)->fill, kIdleGrey);

    Show(kSetGpsPageIndex);
    // Gives the page's lamp timer time to fire. It must then be stopped, or it could grey the
    // lamps again after a later status.
    clock.Advance(10);
    EXPECT_EQ(page.GetLamp(Set_GPS::kLinkLampSlot)->fill, kIdleGrey);
    EXPECT_FALSE(page.IsTimerRunning(kPageLampTimer));
    // A link value of 2 lights the not-linked lamp, whereas 1 lit the linked one above.
    window->DrawGpsLinkLamps(2);
    EXPECT_EQ(page.GetLamp(Set_GPS::kNotLinkLampSlot)->fill, kRed);
    // Both lamps have the same size and height, the second 88 units to the right.
    EXPECT_EQ(page.GetLamp(Set_GPS::kNotLinkLampSlot)->rect,
              page.GetLamp(Set_GPS::kLinkLampSlot)->rect.Moved(88, 0));
}

}  // namespace
}  // namespace orv::test
