// The antenna information page: the information fields for each code and the parameters.
#include <gtest/gtest.h>

#include "controller/model/controller_data.h"
#include "controller/pages/tests/page_fixture.h"
#include "controller/resources/antenna_information_page.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace antenna_information;

class AntennaInformationPageTest : public PageTest {
  protected:
    // Shows the page first, then returns it, so the tests type and click on the current page.
    Antenna_Information& Page() {
        Show(kAntennaInformationPageIndex);
        return window->AntennaInformationPage();
    }
};

// Compares every field with what the handshake delivered, including the blanks around the texts
// and the number of decimals. The receiver text has the form ReceiverSummary produces: 13.4 V is
// above its 10.0 V limit and no tone is present.
TEST_F(AntennaInformationPageTest, ShowsWhatTheAcuReported) {
    Connected();
    Antenna_Information& page = Page();
    EXPECT_EQ(page.GetText(kModel), " TVRO-60 SEA TRACKER ");
    EXPECT_EQ(page.GetText(kType), " Sub-Reflector Type");
    EXPECT_EQ(page.GetText(kSerialNumber), " AS2406000123");
    EXPECT_EQ(page.GetText(kAntennaSoftwareVersion), "1.05");
    EXPECT_EQ(page.GetText(kAcuSoftwareVersion), "2.19");
    EXPECT_EQ(page.GetText(kLibraryVersion), "1.20");
    EXPECT_EQ(page.GetText(kAntennaPower), "24.10");
    EXPECT_EQ(page.GetText(kAcuPower), "12.05");
    EXPECT_EQ(page.GetText(kReceiver), "13.4V  0kHz");
    EXPECT_EQ(page.GetText(kContinent), "EUROPE");
    EXPECT_EQ(page.GetText(kRegion), "WEST EUROPE ");
    // Model 2: the region's second parameter set, and the common parameters.
    const char* expected[] = {"2.00", "350", "550", "0.00", "0.00", "30", "60"};
    // The two arrays are read in step, so an entry added to or moved in one needs the same change
    // in the other. The control id is printed on failure to tell which field was wrong.
    const int edits[] = {kTrackingScale, kDetectLevelThreshold, kTrackingLevelThreshold, kElAdjust,
                         kSkewAdjust,    kSignalLostTime,       kAntennaBreakTime};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(page.GetText(edits[i]), expected[i]) << edits[i];
    }
}

// Kinds 1 and 2 have names, and 3 and 0 must fall back to their number. No connection is needed:
// the data is changed directly, and ShowAntennaInformation copies it to the page.
TEST_F(AntennaInformationPageTest, EveryKindShowsAText) {
    Antenna_Information& page = Page();
    ControllerData& data = window->Data();
    const std::pair<uint8_t, const char*> kinds[] = {
        {1, " Sub-Reflector Type"}, {2, " Gyro Sensor Type"}, {3, " 3"}, {0, " 0"}};
    for (const auto& [kind, text] : kinds) {
        data.antenna_info.kind = kind;
        window->ShowAntennaInformation();
        EXPECT_EQ(page.GetText(kType), text);
    }
    data.acu_status.receiver_voltage = 18.0;
    data.acu_status.receiver_22khz = 1;
    window->ShowAntennaInformation();
    EXPECT_EQ(page.GetText(kReceiver), "18.0V 22kHz");
    // 10.0 is the highest voltage that still counts as no supply. The tone flag is left set from
    // the step above, so this also checks that "Not" takes precedence over the tone.
    data.acu_status.receiver_voltage = 10.0;
    window->ShowAntennaInformation();
    EXPECT_EQ(page.GetText(kReceiver), "Not");
}

// Types five of the seven parameters; the tracking level threshold and the signal lost time stay
// as the page filled them, 550 and 30, and must be sent too.
TEST_F(AntennaInformationPageTest, SetParametersSendsTheTypedValues) {
    ConnectedInSetupMode();
    Antenna_Information& page = Page();
    page.ReplaceEditText(kTrackingScale, "1.5");
    page.ReplaceEditText(kDetectLevelThreshold, "300");
    page.ReplaceEditText(kElAdjust, "1.25");
    page.ReplaceEditText(kSkewAdjust, "-2.5");
    page.ReplaceEditText(kAntennaBreakTime, "120");
    ASSERT_TRUE(window_test::Click(page, kSetParameters));
    std::vector<uint8_t> expected = {SET_ANTENNA_PARAMETERS};
    // The scale and the two adjustments travel in hundredths, so 1.5 becomes 150, 1.25 becomes 125
    // and -2.5 becomes '-' with 250. Thresholds and times go out as whole numbers. Only the
    // adjustments have a sign byte, and the order of the fields is fixed.
    Be16(expected, 150);
    Be16(expected, 300);
    Be16(expected, 550);
    expected.push_back('+');
    Be16(expected, 125);
    expected.push_back('-');
    Be16(expected, 250);
    Be16(expected, 30);
    Be16(expected, 120);
    EXPECT_EQ(LastRequest(), expected);
    // The region keeps its own values.
    EXPECT_EQ(window->Data().CurrentRegion().skew_adjust, 0.0);
}

// One bad value must reject the whole set. The elevation adjustment typed here is valid on its
// own, so finding it unchanged at the end shows that nothing was stored before the threshold was
// refused.
TEST_F(AntennaInformationPageTest, AParameterThatCannotTravelIsRefusedByName) {
    ConnectedInSetupMode();
    Antenna_Information& page = Page();
    // This has to be a copy; a reference would follow a change made by the click and the last
    // check would always pass.
    const AntennaParameters before = window->Data().antenna_parameters;
    page.ReplaceEditText(kElAdjust, "1.0");
    page.ReplaceEditText(kTrackingLevelThreshold, "-1");
    ASSERT_TRUE(window_test::Click(page, kSetParameters));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text,
              " Tracking Level Threshold is out of range !!! \r\n Enter a value from 0 to 65535. ");
    // Nothing in this test clears the port's record, so the check relies on ConnectedInSetupMode
    // leaving it empty.
    EXPECT_TRUE(port->written.empty());
    EXPECT_EQ(window->Data().antenna_parameters.el_adjust, before.el_adjust);
}

}  // namespace
}  // namespace orv::test
