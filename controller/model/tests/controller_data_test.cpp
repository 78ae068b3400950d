/*
 * Checks the data model without a window: the start values, the clamped region lookup, the two
 * copy functions and the continent texts. Each fixture test gets a fresh ControllerData, changes
 * it directly, calls one function and compares the result. Targets are often filled with marker
 * values first, so that a value left alone can be told from one that was written.
 */
#include "controller/model/controller_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace orv {
namespace {

class ControllerDataTest : public ::testing::Test {
  protected:
    // The record holds 600 regions and 200 library satellites, so it lives on the heap rather than
    // inside the test object. The reference below is bound through this pointer, which therefore
    // has to be declared first.
    std::unique_ptr<ControllerData> owner = std::make_unique<ControllerData>();
    ControllerData& data = *owner;
};

TEST_F(ControllerDataTest, StartsAllZeroExceptTheDiagnosisButtonState) {
    EXPECT_EQ(data.diagnosis_button_state, 1);
    EXPECT_EQ(data.selection.continent, 0);
    EXPECT_EQ(data.selection.region, 0);
    EXPECT_EQ(&data.CurrentRegion(), &data.RegionTable[0]);
    EXPECT_EQ(data.CurrentRegion().satellite_count, 0);
    EXPECT_EQ(data.CurrentRegion().name[0], 0);

    // Every other byte of the record is zero: numbers 0, flags false, characters 0.
    data.diagnosis_button_state = 0;
    // The raw bytes include the padding between members. They are zero because make_unique
    // value-initialises the record, which clears its storage before the member initialisers run; a
    // plain local variable would not promise that.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&data);
    const size_t nonzero = std::count_if(bytes, bytes + sizeof(ControllerData),
                                         [](unsigned char b) { return b != 0; });
    EXPECT_EQ(nonzero, 0u);
}

TEST_F(ControllerDataTest, RegionNeverLeavesTheTable) {
    struct Case {
        int continent;
        int region;
        int flat_index;
    };
    // Each index is limited separately: (3, 250) becomes (3, 99), so 399, and does not run on into
    // a later continent. The INT_MAX and INT_MIN rows also show that the limit comes before the
    // multiplication, which would otherwise overflow.
    const std::vector<Case> kCases = {
        {0, 0, 0},
        {2, 3, 203},
        {5, 99, 599},
        {-1, -1, 0},
        {6, 0, 500},
        {0, 100, 99},
        {3, 250, 399},
        {INT_MAX, INT_MIN, 500},
        {INT_MIN, INT_MAX, 99},
    };
    // Access through a const reference selects the const overload, which must find the same
    // record. Addresses are compared, since all the records have equal contents here.
    const ControllerData& constant = data;
    for (const Case& c : kCases) {
        EXPECT_EQ(&data.Region(c.continent, c.region), &data.RegionTable[c.flat_index])
            << c.continent << ", " << c.region;
        EXPECT_EQ(&constant.Region(c.continent, c.region), &data.RegionTable[c.flat_index]);
    }
}

TEST_F(ControllerDataTest, CurrentRegionFollowsTheSelection) {
    data.selection.continent = 4;
    data.selection.region = 17;
    // 4 * 100 + 17 = 417. In the next step continent 200 is limited to 5 and the region is kept,
    // which gives 517.
    EXPECT_EQ(&data.CurrentRegion(), &data.RegionTable[417]);
    data.selection.continent = 200;  // beyond the table: the last continent
    EXPECT_EQ(&data.CurrentRegion(), &data.RegionTable[517]);
}

// Region (2, 5) gets a different value in every parameter, so a value taken from the wrong set or
// the wrong field shows up.
class SelectParametersTest : public ControllerDataTest {
  protected:
    void SetUp() override {
        RegionRecord& r = data.Region(2, 5);
        r.parameter_sets = {{{1.11, 11, 111}, {2.22, 22, 222}, {3.33, 33, 333}}};
        r.el_adjust = -1.5;
        r.skew_adjust = 2.5;
        r.signal_lost_time = 40;
        r.antenna_break_time = 50;
        // These markers appear nowhere in the region, so a 9.99, 99 or 999 after the call means
        // that the field was not written.
        data.antenna_parameters = {9.99, 99, 999, 9, 9, 9, 9};
    }
};

TEST_F(SelectParametersTest, TakesTheModelsSetAndAlwaysTheCommonFour) {
    struct Case {
        uint8_t model_code;
        AntennaParameterSet expected;  // the three per-model values afterwards
    };
    const std::vector<Case> kCases = {
        {0, {9.99, 99, 999}},  // no set: left as they were
        {1, {1.11, 11, 111}}, {2, {2.22, 22, 222}},   {3, {3.33, 33, 333}},
        {4, {9.99, 99, 999}}, {255, {9.99, 99, 999}},
    };
    for (const Case& c : kCases) {
        // The markers must be restored for every case. Without this, code 4 would find the values
        // of code 3 still in place and its "left as they were" check would fail.
        SetUp();
        data.antenna_info.model_code = c.model_code;
        SelectParameters(data, 2, 5);
        const AntennaParameters& p = data.antenna_parameters;
        // The cast makes the trace print the code as a number; a uint8_t would be printed as a
        // character.
        SCOPED_TRACE(int(c.model_code));
        EXPECT_EQ(p.tracking_scale, c.expected.tracking_scale);
        EXPECT_EQ(p.detect_level_threshold, c.expected.detect_level_threshold);
        EXPECT_EQ(p.tracking_level_threshold, c.expected.tracking_level_threshold);
        EXPECT_EQ(p.el_adjust, -1.5);
        EXPECT_EQ(p.skew_adjust, 2.5);
        EXPECT_EQ(p.signal_lost_time, 40u);
        EXPECT_EQ(p.antenna_break_time, 50u);
    }
}

// Builds a record whose longitude, frequency and nid follow from its number, so that two
// satellites differ in more than the number: number 10 gives longitude 15.0 and frequency 11010.
SatelliteRecord Satellite(uint8_t number, uint8_t verification, uint8_t polarisation,
                          uint8_t tone) {
    SatelliteRecord s;
    s.number = number;
    // Exactly the 10 name bytes are copied; the eleventh keeps the zero from its initialiser and
    // ends the text.
    std::memcpy(s.name.data(), "SAT       ", kSatelliteNameLength);
    s.longitude = number * 1.5;
    s.hemisphere = 'W';
    s.transponders[kHorizontalHigh] = {11000u + number, 27500, number};
    s.verification = verification;
    s.polarisation = polarisation;
    s.tone = tone;
    return s;
}

// SatelliteRecord has no comparison of its own. Of the transponders only the slot that Satellite()
// fills is compared, and there only the two values that vary with the number; a test that fills
// other slots needs more comparisons here.
bool SameRecord(const SatelliteRecord& a, const SatelliteRecord& b) {
    return a.number == b.number && a.name == b.name && a.longitude == b.longitude &&
           a.hemisphere == b.hemisphere &&
           a.transponders[kHorizontalHigh].frequency == b.transponders[kHorizontalHigh].frequency &&
           a.transponders[kHorizontalHigh].nid == b.transponders[kHorizontalHigh].nid &&
           a.verification == b.verification && a.polarisation == b.polarisation && a.tone == b.tone;
}

TEST_F(ControllerDataTest, CopyWorkingToEditCopiesTheRegionsSatellitesAndLnb) {
    RegionRecord& r = data.Region(1, 2);
    r.satellite_count = 3;
    r.lnb_type = 1;
    r.single_lo = 10750;
    r.universal_low_lo = 9750;
    r.universal_high_lo = 10600;
    r.diseqc_mode = 2;
    data.WorkingSatellites[0] = Satellite(10, 1, 1, 1);
    data.WorkingSatellites[1] = Satellite(11, 2, 2, 2);
    data.WorkingSatellites[2] = Satellite(12, 3, 0, 1);
    data.WorkingSatellites[3] = Satellite(13, 0, 2, 2);  // beyond the count: not copied

    CopyWorkingToEdit(data, 1, 2);

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(SameRecord(data.EditSatellites[i], data.WorkingSatellites[i])) << i;
    }
    EXPECT_EQ(data.EditSatellites[3].number, 0);
    // The selections end with the last copied satellite's.
    EXPECT_EQ(data.edit_selections.verification, 3);
    // These are the values of satellite 12. Had the fourth satellite been copied as well, the
    // three selections would be 0, 2 and 2.
    EXPECT_EQ(data.edit_selections.polarisation, 0);
    EXPECT_EQ(data.edit_selections.tone, 1);
    EXPECT_EQ(data.lnb_edit.lnb_type, 1);
    EXPECT_EQ(data.lnb_edit.single_lo, 10750u);
    EXPECT_EQ(data.lnb_edit.universal_low_lo, 9750u);
    EXPECT_EQ(data.lnb_edit.universal_high_lo, 10600u);
    EXPECT_EQ(data.lnb_edit.diseqc_mode, 2);
}

TEST_F(ControllerDataTest, CopyWorkingToEditStopsAtTheTablesEnd) {
    // 255 is the largest count a byte can hold; the copy has to stop after 20 satellites.
    data.Region(0, 0).satellite_count = 255;
    for (int i = 0; i < kRegionSatellites; ++i) {
        data.WorkingSatellites[i] = Satellite(static_cast<uint8_t>(i + 1), 0, 0, 0);
    }
    // Only the last slot has tone 2, so finding it in the selections shows that the loop reached
    // slot 19 and ended there.
    data.WorkingSatellites[kRegionSatellites - 1].tone = 2;
    CopyWorkingToEdit(data, 0, 0);
    EXPECT_EQ(data.EditSatellites[kRegionSatellites - 1].number, kRegionSatellites);
    EXPECT_EQ(data.edit_selections.tone, 2);
}

// The region's count is still 0, so the filled working slot must be ignored and the selections
// kept. The LNB settings do not depend on the count and are copied all the same.
TEST_F(ControllerDataTest, CopyWorkingToEditWithoutSatellitesKeepsTheSelections) {
    data.edit_selections = {1, 2, 2, 0};
    data.WorkingSatellites[0] = Satellite(10, 3, 0, 0);
    data.Region(0, 0).lnb_type = 1;
    CopyWorkingToEdit(data, 0, 0);
    EXPECT_EQ(data.EditSatellites[0].number, 0);
    EXPECT_EQ(data.edit_selections.verification, 1);
    EXPECT_EQ(data.edit_selections.polarisation, 2);
    EXPECT_EQ(data.lnb_edit.lnb_type, 1);
}

TEST(ContinentNames, Tables) {
    const std::vector<std::string> kNames = {"Europe   ", "Asia     ", "Oceania  ",
                                             "N.America", "S.America", "Africa   "};
    const std::vector<std::string> kLabels = {"EUROPE",     "ASIA",       "OCEANIA",
                                              "N. AMERICA", "S. AMERICA", "AFRICA"};
    for (int c = 0; c < kContinentCount; ++c) {
        // Exactly 10 bytes: 9 visible characters and the terminating zero.
        EXPECT_EQ(std::string(kContinentNames[c], 9), kNames[c]);
        EXPECT_EQ(kContinentNames[c][9], '\0');
        EXPECT_EQ(std::string(kContinentLabels[c]), kLabels[c]);
    }
    // Checked at compile time: 6 rows of 10 bytes, 60 in all.
    static_assert(sizeof(kContinentNames) == kContinentCount * 10);
}

}  // namespace
}  // namespace orv
