// The region view: the satellite lines and fields, the region lists that make a region current,
// and the way to the LCD display font page.
#include <gtest/gtest.h>

#include <cstring>

#include "controller/model/controller_data.h"
#include "controller/pages/tests/page_fixture.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/set_gps_page.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace administrator;

class AdministratorPageTest : public PageTest {
  protected:
    // Shows the page before handing it out, so a test that calls this works on the visible,
    // current page.
    Administrator& Page() {
        Show(kAdministratorPageIndex);
        return window->AdministratorPage();
    }
};

// After the handshake each list holds just the connected antenna's continent and region and is
// disabled, so there is nothing to choose. The fields below describe satellite 1 without a pick,
// which shows that the handshake also selects an entry.
TEST_F(AdministratorPageTest, ShowsTheRegionsSatellitesAfterTheHandshake) {
    Connected();
    Administrator& page = Page();
    EXPECT_FALSE(page.IsControlEnabled(kContinentList));
    EXPECT_FALSE(page.IsControlEnabled(kRegionList));
    EXPECT_EQ(page.GetCount(kContinentList), 1);
    EXPECT_EQ(page.GetCount(kRegionList), 1);
    EXPECT_EQ(page.GetItemText(kRegionList, 0), "WEST EUROPE ");
    ASSERT_EQ(page.GetCount(kSatelliteList), 5);
    EXPECT_EQ(page.GetItemText(kSatelliteList, 0), "  1 ");
    EXPECT_EQ(page.GetItemText(kSatelliteList, 4), "  5 ");

    EXPECT_EQ(page.GetText(kIndex), "  1 ");
    EXPECT_EQ(page.GetText(kName), "  ASTRA 1   ");
    EXPECT_EQ(page.GetText(kLongitude), " 19.2E \r\n");
    EXPECT_EQ(page.GetText(kVerticalLowBand), "11362  22000      1");
    EXPECT_EQ(page.GetText(kHorizontalHighBand), "12603  22000      1");
    EXPECT_EQ(page.GetText(kVerification), "AGC Level");
    EXPECT_EQ(page.GetText(kPolarisation), "Pol Auto");
    EXPECT_EQ(page.GetText(kTone), "Tone Auto");
    EXPECT_EQ(page.GetText(kDiseqc), "Not Use");
    EXPECT_EQ(page.GetText(kLnbInformation),
              " LNB Type : Universal\tLocal Freq.: 9750 / 10600 MHz");
}

// Runs the settings through values that have names and then through values that have none, which
// must appear as plain numbers. The page uses its own wording: polarisation 2 is "Only 18V" here
// but "+18V" in the target panel.
TEST_F(AdministratorPageTest, SettingsShowTheirNamesOrTheirNumbers) {
    Connected();
    Administrator& page = Page();
    // Index 1 is both the working satellite changed here and the list entry picked below. The
    // record is changed in place, and the pick makes the page read it again.
    SatelliteRecord& s = window->Data().WorkingSatellites[1];
    s.verification = 1;
    s.polarisation = 2;
    s.tone = 0;
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 1));
    EXPECT_EQ(page.GetText(kVerification), "DVB Lock");
    EXPECT_EQ(page.GetText(kPolarisation), "Only 18V");
    EXPECT_EQ(page.GetText(kTone), "Tone Auto");

    s.verification = 4;
    s.polarisation = 3;
    // 200 also checks that the byte is shown unsigned; read as a signed 8-bit value it would come
    // out as -56.
    s.tone = 200;
    window->Data().CurrentRegion().diseqc_mode = 7;
    // The DiSEqC mode and LNB type belong to the region, yet picking a satellite refreshes them
    // too. With an unnamed LNB type the line ends after the number and gives no local frequency.
    window->Data().CurrentRegion().lnb_type = 5;
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 1));
    EXPECT_EQ(page.GetText(kVerification), "4");
    EXPECT_EQ(page.GetText(kPolarisation), "3");
    EXPECT_EQ(page.GetText(kTone), "200");
    EXPECT_EQ(page.GetText(kDiseqc), "7");
    EXPECT_EQ(page.GetText(kLnbInformation), " LNB Type : 5");
}

// Without a handshake no satellite is selected. The marker text would be overwritten or blanked if
// ShowRegionSatellite wrote anything in that state.
TEST_F(AdministratorPageTest, NoSatelliteSelectedLeavesTheViewAsItIs) {
    Administrator& page = Page();
    page.SetText(kName, "kept");
    window->ShowRegionSatellite();
    EXPECT_EQ(page.GetText(kName), "kept");
}

// Loaded default data offering a choice: picking a continent makes its first region current
// on every page; picking a region makes that one current.
TEST_F(AdministratorPageTest, ChoosingARegionShowsItOnEveryPage) {
    ControllerData& data = window->Data();
    // Continent 1 gets two regions, the least that lets a region pick change something after the
    // continent pick has chosen region 0.
    data.default_data.regions_per_continent = {1, 2, 0, 0, 0, 0};
    data.SatelliteLibrary[6] = {};
    // Satellite numbers start at 1, so library slot 6 carries number 7, and the regions below
    // refer to it by that number.
    data.SatelliteLibrary[6].number = 7;
    // The name is padded with blanks to its full 10 bytes and copied without a terminator.
    std::memcpy(data.SatelliteLibrary[6].name.data(), "TURKSAT   ", 10);
    data.SatelliteLibrary[6].longitude = 42.0;
    data.SatelliteLibrary[6].hemisphere = 'E';
    // Both regions share one satellite and differ only in name and longitude, so the longitude on
    // the GPS page tells which of them is current. The name passed in must supply 12 characters,
    // because exactly 12 bytes are copied.
    auto setRegion = [&](int c, int r, const char* name, double longitude) {
        RegionRecord& region = data.Region(c, r);
        std::memcpy(region.name.data(), name, 12);
        region.satellite_count = 1;
        region.satellite_numbers[0] = 7;
        // Type 0 is the single-band LNB, so single_lo is the frequency expected in the LNB line at
        // the end of the test.
        region.lnb_type = 0;
        region.single_lo = 11300;
        region.longitude = longitude;
        region.longitude_hemisphere = 'E';
        region.latitude = 25.2;
        region.latitude_hemisphere = 'N';
        region.signal_lost_time = 45;
    };
    setRegion(1, 0, "MIDDLE EAST ", 55.27);
    setRegion(1, 1, "SOUTH ASIA  ", 72.88);
    Administrator& page = Page();
    // Puts the lists by hand into the state that offers a choice. The region list isn't filled
    // here, because picking a continent has to do that.
    page.EnableControl(kContinentList, true);
    page.EnableControl(kRegionList, true);
    page.ResetContent(kContinentList);
    for (const char* name : kContinentNames) {
        page.AddString(kContinentList, name);
    }

    // One pick must do three things: store continent 1 with region 0, list that continent's two
    // regions with the first selected, and carry region 0's longitude, 55.27, to the GPS page.
    ASSERT_TRUE(window_test::Pick(page, kContinentList, 1));
    EXPECT_EQ(data.selection.continent, 1);
    EXPECT_EQ(data.selection.region, 0);
    ASSERT_EQ(page.GetCount(kRegionList), 2);
    EXPECT_EQ(page.GetItemText(kRegionList, 1), "SOUTH ASIA  ");
    EXPECT_EQ(page.GetCurSel(kRegionList), 0);
    EXPECT_EQ(window->SetGpsPage().GetText(set_gps::kAntennaLongitude), "55.27");

    // The checks that follow visit the main window and the other pages, since each keeps its own
    // copy of the region's data in its controls. The satellite's 42.0 is shown with one decimal,
    // the antenna's 72.88 with two.
    ASSERT_TRUE(window_test::Pick(page, kRegionList, 1));
    EXPECT_EQ(data.selection.region, 1);
    EXPECT_EQ(window->SetGpsPage().GetText(set_gps::kAntennaLongitude), "72.88");
    EXPECT_EQ(window->GetItemText(main_dlg::kSatelliteCombo, 0), "TURKSAT   ");
    EXPECT_EQ(window->SatelliteInformationPage().GetItemText(1058, 0), "TURKSAT   ");
    EXPECT_EQ(window->SetGpsPage().GetText(set_gps::kSatelliteLongitude), "42.0");
    EXPECT_EQ(window->AntennaInformationPage().GetText(antenna_information::kSignalLostTime), "45");
    EXPECT_EQ(page.GetCount(kSatelliteList), 1);
    EXPECT_EQ(page.GetText(kName), "  TURKSAT   ");
    EXPECT_EQ(page.GetText(kLnbInformation), " LNB Type : Single Band\tLocal Freq.: 11300 MHz");
}

TEST_F(AdministratorPageTest, LcdDisplayFontOpensTheFontPage) {
    Administrator& page = Page();
    // Both visibility checks matter: the new page must appear and the old one must be hidden, or
    // the two would be on show together.
    ASSERT_TRUE(window_test::Click(page, kLcdDisplayFont));
    EXPECT_EQ(window->CurrentPage(), &window->LcdFontPage());
    EXPECT_TRUE(window->LcdFontPage().IsWindowVisible());
    EXPECT_FALSE(page.IsWindowVisible());
}

}  // namespace
}  // namespace orv::test
