// The satellite information page: the edit record shown, the radio rules, the exact requests
// and the refusal of numbers that a request cannot carry.
#include <gtest/gtest.h>

#include "controller/model/controller_data.h"
#include "controller/pages/tests/page_fixture.h"
#include "controller/resources/satellite_information_page.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace satellite_information;

// Exercises the path from a stored satellite record to the screen and back out as a request.
// Picking a row loads the edit copy into the fields and radios, radio clicks update the selections
// at once, and typed text stays in the fields until a button is pressed. That press checks the
// numbers, then builds and sends the bytes, or names the bad field and sends nothing. Tests that
// expect a request enter setup mode first, because the page's commands are refused outside it.
class SatelliteInformationPageTest : public PageTest {
  protected:
    // Shows the page again on every call, so the tests prepare their data first, call this once
    // and keep the reference.
    Dialog& Page() { return Show(kSatelliteInformationPageIndex); }
};

// Ordered as the record and the request carry the values, not by control id. They come in threes
// of frequency, symbol rate and NID: vertical low band, vertical high band, horizontal low band,
// horizontal high band. Index 1 is therefore 1063, the vertical low band symbol rate.
constexpr int kTransponderEdits[] = {1062, 1063, 1064, 1059, 1060, 1061,
                                     1027, 1028, 1029, 1024, 1025, 1026};

TEST_F(SatelliteInformationPageTest, ShowsTheTargetRecordAndTheLnbAfterTheHandshake) {
    Connected();
    Dialog& page = Page();
    EXPECT_EQ(page.GetCurSel(kSatelliteList), 0);
    // Names keep their padding to ten characters, here seven letters and three spaces.
    EXPECT_EQ(page.GetItemText(kSatelliteList, 1), "HOTBIRD   ");
    EXPECT_EQ(page.GetText(kName), "ASTRA 1   ");
    EXPECT_EQ(page.GetText(kLongitude), "19.2");
    // Row 0 is east and row 1 west. Longitude is shown without a sign, so THOR further down reads
    // 0.8 with row 1.
    EXPECT_EQ(page.GetCurSel(kHemisphere), 0);
    const char* expected[] = {"11362", "22000", "1", "12603", "22000", "1",
                              "11362", "22000", "1", "12603", "22000", "1"};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(page.GetText(kTransponderEdits[i]), expected[i]) << kTransponderEdits[i];
    }
    EXPECT_TRUE(page.IsChecked(kVerificationFirst));
    EXPECT_TRUE(page.IsChecked(kPolarisationFirst));
    EXPECT_TRUE(page.IsChecked(kToneFirst));
    EXPECT_TRUE(page.IsChecked(kDiseqcIndicatorFirst));
    // Universal LNB: the single-band edit is disabled, the universal oscillators shown.
    EXPECT_TRUE(page.IsChecked(kUniversalLnb));
    EXPECT_FALSE(page.IsChecked(kSingleBandLnb));
    EXPECT_FALSE(page.IsControlEnabled(kSingleLocalFrequency));
    EXPECT_TRUE(page.IsControlEnabled(kUniversalLocalFrequencies));
    EXPECT_EQ(page.GetText(kUniversalLocalFrequencies), "9750/10600");

    // Another satellite: the western one.
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 4));
    EXPECT_EQ(page.GetText(kName), "THOR      ");
    EXPECT_EQ(page.GetText(kLongitude), "0.8");
    EXPECT_EQ(page.GetCurSel(kHemisphere), 1);
}

TEST_F(SatelliteInformationPageTest, RadioGroupsFollowTheRecordAndTheOperator) {
    Connected();
    ControllerData& data = window->Data();
    // The group has four radios, for values 0 to 3, so 4 checks none of them. The selection must
    // still hold 4, or opening the record would quietly change it.
    data.EditSatellites[1].verification = 4;  // no text of its own
    data.EditSatellites[1].polarisation = 2;
    data.EditSatellites[1].tone = 1;
    Dialog& page = Page();
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 1));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(page.IsChecked(kVerificationFirst + i)) << i;
    }
    EXPECT_EQ(data.edit_selections.verification, 4);
    // A radio's place in its group is the stored value: 2 checks the third one, and a click writes
    // the offset back in the same way.
    EXPECT_TRUE(page.IsChecked(kPolarisationFirst + 2));
    EXPECT_TRUE(page.IsChecked(kToneFirst + 1));
    EXPECT_EQ(data.edit_selections.polarisation, 2);
    EXPECT_EQ(data.edit_selections.tone, 1);

    ASSERT_TRUE(window_test::Click(page, kVerificationFirst + 3));
    ASSERT_TRUE(window_test::Click(page, kPolarisationFirst));
    ASSERT_TRUE(window_test::Click(page, kToneFirst + 2));
    EXPECT_EQ(data.edit_selections.verification, 3);
    EXPECT_EQ(data.edit_selections.polarisation, 0);
    EXPECT_EQ(data.edit_selections.tone, 2);
    EXPECT_TRUE(port->written.empty()) << "the radios send nothing";

    // The LNB type switches the fields at once, without sending.
    ASSERT_TRUE(window_test::Click(page, kSingleBandLnb));
    // Type 0 is single band and 1 universal, the same numbers that follow the code in the local
    // frequency request.
    EXPECT_EQ(data.lnb_edit.lnb_type, 0);
    EXPECT_TRUE(page.IsControlEnabled(kSingleLocalFrequency));
    EXPECT_FALSE(page.IsControlEnabled(kUniversalLocalFrequencies));
    EXPECT_TRUE(port->written.empty());

    // Typed values are discarded by picking a satellite again.
    page.ReplaceEditText(kName, "TYPED");
    // Picking the row that is already selected must still reload it, since this is how the
    // operator drops unsaved typing.
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 1));
    EXPECT_EQ(page.GetText(kName), "HOTBIRD   ");
}

TEST_F(SatelliteInformationPageTest, EditSatelliteSendsTheShownRecordAsTyped) {
    ConnectedInSetupMode();
    Dialog& page = Page();
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 2));  // ASTRA 2, number 3
    // Emptied first so that the typed keys stand alone. They go in through Type as lower case and
    // come out as capitals.
    page.ReplaceEditText(kName, "");
    ASSERT_TRUE(window_test::Type(page, kName, "abc"));
    EXPECT_EQ(page.GetText(kName), "ABC");
    page.ReplaceEditText(kLongitude, "19.2");
    ASSERT_TRUE(window_test::Pick(page, kHemisphere, 1));
    // Includes 0 and 65535, both ends of what two bytes can hold, to show that the limits
    // themselves are accepted.
    const unsigned values[] = {11362, 22000, 1, 65535, 27500, 318, 10773, 0, 2, 12070, 27500, 3};
    for (int i = 0; i < 12; ++i) {
        page.ReplaceEditText(kTransponderEdits[i], std::to_string(values[i]));
    }
    ASSERT_TRUE(window_test::Click(page, kVerificationFirst + 1));
    ASSERT_TRUE(window_test::Click(page, kPolarisationFirst + 2));
    ASSERT_TRUE(window_test::Click(page, kToneFirst));
    ASSERT_TRUE(window_test::Click(page, kEditSatelliteInformation));

    // The row picked and the satellite's number follow the code, then the name filled with spaces
    // to ten bytes: ABC and seven blanks.
    std::vector<uint8_t> expected = {
        EDIT_SATELLITE, 2, 3, 'A', 'B', 'C', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // Longitude travels in tenths of a degree: 19.2 becomes 192, sent as 0x00 0xC0. The sign is
    // left to the letter after it.
    Be16(expected, 192);
    expected.push_back('W');
    // Twelve numbers of two bytes each, high byte first; 27500 goes out as 0x6B 0x6C.
    for (unsigned v : values) {
        Be16(expected, v);
    }
    // Verification, polarisation and tone, as the radio offsets clicked above. The whole request
    // comes to 43 bytes.
    expected.insert(expected.end(), {1, 2, 0});
    EXPECT_EQ(LastRequest(), expected);
    // Only the edit copy changes.
    EXPECT_EQ(window->Data().WorkingSatellites[2].hemisphere, 'E');
}

TEST_F(SatelliteInformationPageTest, ANameKeepsTenCharacters) {
    ConnectedInSetupMode();
    Dialog& page = Page();
    // Twelve letters are put in directly, so the cut to ten has to be made at the latest when the
    // request is built.
    page.ReplaceEditText(kName, "ABCDEFGHIJKL");
    ASSERT_TRUE(window_test::Click(page, kEditSatelliteInformation));
    const std::vector<uint8_t> request = LastRequest();
    // Code, two number bytes and ten name bytes make 13; a shorter request would send the
    // iterators below past its end.
    ASSERT_GE(request.size(), 13u);
    EXPECT_EQ(std::string(request.begin() + 3, request.begin() + 13), "ABCDEFGHIJ");
}

TEST_F(SatelliteInformationPageTest, ANumberThatCannotTravelIsRefusedByName) {
    ConnectedInSetupMode();
    Dialog& page = Page();
    const SatelliteRecord before = window->Data().EditSatellites[0];
    struct Case {
        int id;
        const char* text;
        const char* field;
    };
    // Each value just fails or clearly fails the 16-bit limit of 65535. Longitude is limited after
    // scaling: 6554 degrees is 65540 tenths, while 6553.5 would still fit.
    const Case cases[] = {
        {1063, "65536", "Vertical / RHCP LowBand Symbol"},
        {1026, "99999", "Horizontal / LHCP HighBand NID"},
        {kLongitude, "6554", "Longitude"},
    };
    for (const Case& c : cases) {
        // Picking again removes the bad text of the previous case, so the message can name only
        // the field under test.
        ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 0));
        page.ReplaceEditText(c.id, c.text);
        prompts.ClearRecords();
        ASSERT_TRUE(window_test::Click(page, kEditSatelliteInformation));
        ASSERT_EQ(Shown().size(), 1u) << c.field;
        EXPECT_NE(Shown()[0].text.find(c.field), std::string::npos) << Shown()[0].text;
        EXPECT_EQ(Shown()[0].icon, Icon::Exclamation);
    }
    EXPECT_TRUE(port->written.empty());
    EXPECT_FALSE(window->IsTimerRunning(EDIT_SATELLITE));
    // A refusal must come before anything is stored; a half-updated record would show values the
    // unit never received.
    EXPECT_EQ(window->Data().EditSatellites[0].transponders[0].symbol_rate,
              before.transponders[0].symbol_rate);
    EXPECT_EQ(window->Data().EditSatellites[0].longitude, before.longitude);

    // The single-band oscillator likewise.
    ASSERT_TRUE(window_test::Click(page, kSingleBandLnb));
    page.ReplaceEditText(kSingleLocalFrequency, "70000");
    prompts.ClearRecords();
    ASSERT_TRUE(window_test::Click(page, kSetLocalFrequency));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].text.find("Local Frequency"), std::string::npos);
    EXPECT_TRUE(port->written.empty());
}

TEST_F(SatelliteInformationPageTest, LocalFrequencyAndDiseqcRequests) {
    ConnectedInSetupMode();
    Dialog& page = Page();
    ASSERT_TRUE(window_test::Click(page, kSingleBandLnb));
    page.ReplaceEditText(kSingleLocalFrequency, "10600");
    ASSERT_TRUE(window_test::Click(page, kSetLocalFrequency));
    // The 0 marks single band, followed by the frequency: 10600 is 0x2968.
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{SET_LOCAL_FREQUENCY, 0, 0x29, 0x68}));
    ASSERT_TRUE(window_test::Click(page, kUniversalLnb));
    ASSERT_TRUE(window_test::Click(page, kSetLocalFrequency));
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{SET_LOCAL_FREQUENCY, 1}));
    // The universal LNB's request leaves the single-band value out, so a value out of the
    // request's range in the disabled edit is no reason to refuse it.
    prompts.ClearRecords();
    ForgetWritten();
    // The single-band edit is enabled for the typing, then the switch to universal disables it
    // with 70000 still inside.
    ASSERT_TRUE(window_test::Click(page, kSingleBandLnb));
    page.ReplaceEditText(kSingleLocalFrequency, "70000");
    ASSERT_TRUE(window_test::Click(page, kUniversalLnb));
    ASSERT_TRUE(window_test::Click(page, kSetLocalFrequency));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{SET_LOCAL_FREQUENCY, 1}));

    ASSERT_TRUE(window_test::Click(page, kDiseqcChangeSatellite));
    EXPECT_EQ(LastRequest(), (std::vector<uint8_t>{SET_DISEQC, 2}));
    // The indicator's offset equals the mode sent, 2 here, and the former indicator goes out.
    EXPECT_TRUE(page.IsChecked(kDiseqcIndicatorFirst + 2));
    EXPECT_FALSE(page.IsChecked(kDiseqcIndicatorFirst));

    // Outside setup mode the indicators and the mode stay.
    SetSetupMode(false);
    // This press would mean mode 1. Mode and indicator therefore have to change after the guard,
    // not before it.
    ASSERT_TRUE(window_test::Click(page, kDiseqcChangeBand));
    EXPECT_TRUE(page.IsChecked(kDiseqcIndicatorFirst + 2));
    EXPECT_FALSE(page.IsChecked(kDiseqcIndicatorFirst + 1));
    EXPECT_EQ(window->Data().lnb_edit.diseqc_mode, 2);
}

TEST_F(SatelliteInformationPageTest, AnEmptyListEditsNothing) {
    ports.clear();
    clock.Advance(200);
    // Forced by hand together with setup mode, so both guards let the click through and the empty
    // list alone stops it.
    window->Data().connected = true;  // connected to a unit that sent no data yet
    SetSetupMode(true);
    Dialog& page = Page();
    ASSERT_EQ(page.GetCount(kSatelliteList), 0);
    const ControllerData before = window->Data();
    ASSERT_TRUE(window_test::Click(page, kEditSatelliteInformation));
    EXPECT_TRUE(port->written.empty());
    // With no row selected the press ends silently, without a message, and the blank fields must
    // not overwrite record 0.
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(window->Data().EditSatellites[0].name, before.EditSatellites[0].name);
}

}  // namespace
}  // namespace orv::test
