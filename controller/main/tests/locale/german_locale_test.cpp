// orvanel under a German environment (LC_ALL=de_DE.UTF-8, whose decimal separator is a comma,
// set by CTest before the Application starts): every number the windows show keeps its dot, and
// every number the operator types reads with a dot: the windows' printf-style formats and
// text-to-number conversions run in the "C" numeric locale.
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <string>

#include "base/format.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/antenna_information_page.h"
#include "controller/resources/main_dialog.h"
#include "controller/resources/set_gps_page.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// The environment asks for German conventions, and the system has the locale (scripts/
// install-deps.sh generates it): without it this test would prove nothing.
TEST(GermanEnvironment, IsInForceAndHasADecimalComma) {
    ASSERT_STREQ(std::getenv("LC_ALL"), "de_DE.UTF-8");
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", static_cast<locale_t>(0));
    ASSERT_NE(german, static_cast<locale_t>(0)) << "de_DE.UTF-8 missing: run install-deps.sh";
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, german), ",");
    freelocale(german);
    // The Application took the environment's locale but kept the numbers in "C".
    EXPECT_STRNE(std::setlocale(LC_CTYPE, nullptr), "C");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(MainWindowTest, FormattedNumbersKeepTheirDot) {
    ConnectWithHandshake();
    ControllerData& data = window->Data();
    EXPECT_EQ(Format("%3.1f", 19.25), "19.2");

    // Target panel: the orbital position; the antenna information page: the receiver voltage.
    data.WorkingSatellites[0].longitude = 19.2;
    data.WorkingSatellites[0].hemisphere = 'E';
    data.acu_status.receiver_voltage = 14.5;
    window->ShowTargetPanel(0, data.selection.continent, data.selection.region);
    const std::string target = window->GetText(kTargetName);
    EXPECT_NE(target.find(" 19.2E"), std::string::npos) << target;
    EXPECT_EQ(window->AntennaInformationPage().GetText(antenna_information::kReceiver).substr(0, 5),
              "14.5V");

    // Set GPS page: the region's position; diagnosis page: the antenna's angles.
    data.CurrentRegion().longitude = 127.5;
    data.CurrentRegion().latitude = 37.55;
    window->ShowGpsPosition(data.selection.continent, data.selection.region);
    EXPECT_EQ(window->SetGpsPage().GetText(set_gps::kAntennaLongitude), "127.50");
    EXPECT_EQ(window->SetGpsPage().GetText(set_gps::kAntennaLatitude), "37.55");
    data.acu_status.azimuth = -12.25;
    window->ShowCurrentPosition();
    EXPECT_EQ(window->DiagnosisPage().GetText(antenna_diagnosis::kCurrentAzimuth), "-12.25");

    // Nothing the windows show carries a decimal comma.
    for (int id : {kTargetName, kPickedLongitude, kSignal, kFrequency, kLocalFrequency}) {
        const std::string text = window->GetText(id);
        EXPECT_EQ(text.find(','), std::string::npos) << id << ": " << text;
    }
}

TEST_F(MainWindowTest, TypedNumbersReadWithADot) {
    Set_GPS& page = window->SetGpsPage();
    page.ShowWindow(true);
    page.SetText(set_gps::kRegionLongitude, "");
    ASSERT_TRUE(window_test::Type(page, set_gps::kRegionLongitude, "127.5"));
    const std::string typed = page.GetText(set_gps::kRegionLongitude);
    EXPECT_EQ(typed, "127.5");
    // The standard conversions the pages read typed numbers with.
    EXPECT_DOUBLE_EQ(std::strtod(typed.c_str(), nullptr), 127.5);
    EXPECT_DOUBLE_EQ(std::atof("0.25"), 0.25);
    EXPECT_DOUBLE_EQ(std::strtod("1,5", nullptr), 1.0) << "a comma ends the number";
    EXPECT_EQ(std::strtol("42", nullptr, 10), 42);
}

}  // namespace
}  // namespace orv::test
