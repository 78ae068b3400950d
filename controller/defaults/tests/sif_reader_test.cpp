/*
 * Exercises the .sif reader, its field splitter, the progress total and the region list plan on
 * files built in memory. Most reader tests start from TwoSatelliteFile, replace a line or two and
 * parse into the fixture's ControllerData. Values are often preset before parsing, because that is
 * what tells a field that was written as 0 from one that was left alone. Refusals are compared
 * with a copy taken beforehand, and a run of random files checks the table limits.
 */
#include "controller/defaults/sif_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controller/defaults/region_lists.h"
#include "controller/model/controller_data.h"

namespace orv {
namespace {

using Lines = std::vector<std::string>;

// Takes the whole array, so the padding spaces count in the comparisons.
std::string Name(const RegionRecord& r) {
    return std::string(r.name.data(), r.name.size());
}

std::string Name(const SatelliteRecord& s) {
    // Stops at the name length because the satellite's array has one more element, the terminator
    // checked below.
    return std::string(s.name.data(), kSatelliteNameLength);
}

// The complete single-region file with two satellites; unread lines hold titles.
Lines TwoSatelliteFile() {
    Lines lines(29, "# title");
    lines[0] = "x x x 1";
    lines[1] = "3 7";
    lines[9] = "3 7";
    lines[10] = "East 2 0";
    lines[11] = "1 2";
    lines[12] = "1 0 9750 10600 0";
    lines[13] = "100 50 60 120 55 65 140 60 70 -25 150 30 60";
    lines[14] = "12500 W 4075 N";
    lines[16] = "2";
    lines[18] = "1";
    lines[19] = "SAT-A 1130 E";
    lines[20] = "11778 27500 1 12092 27500 1";
    lines[21] = "11785 27500 1 12100 27500 1";
    lines[22] = "1 0 0";
    lines[24] = "2";
    lines[25] = "SAT-B 192 W";
    lines[26] = "10700 22000 2 11700 22000 3";
    lines[27] = "10710 22000 4 11710 22000 5";
    lines[28] = "2 1 2";
    return lines;
}

// The test framework builds a new fixture for each test, so values set in one test do not reach
// another.
class SifReaderTest : public ::testing::Test {
  protected:
    std::unique_ptr<ControllerData> owned = std::make_unique<ControllerData>();
    ControllerData& data = *owned;
};

TEST(SifField, SpacesCrAndLfEndFields) {
    struct Case {
        const char* line;
        int k;
        std::optional<std::string_view> field;
    };
    for (const Case& c : {
             Case{"East 2 0\r\n", 0, "East"},
             Case{"East 2 0\r\n", 2, "0"},
             Case{"East 2 0\r\n", 3, ""},  // the line end adds one empty field
             Case{"East 2 0\r\n", 4, std::nullopt},
             Case{"East 2  3\r\n", 2, ""},  // two spaces: an empty field shifts the rest
             Case{"East 2  3\r\n", 3, "3"},
             Case{"a\tb c\r\n", 0, "a\tb"},  // a tab belongs to the field
             Case{"\r\n", 0, ""},
             Case{"\r\n", 1, ""},
             Case{"\r\n", 2, std::nullopt},
         }) {
        EXPECT_EQ(SifField(c.line, c.k), c.field) << c.line << " field " << c.k;
    }
}

TEST_F(SifReaderTest, ReadsTheCompleteTwoSatelliteFile) {
    ASSERT_EQ(ParseSatelliteInformationFile(TwoSatelliteFile(), data), std::nullopt);
    const DefaultDataSet& set = data.default_data;
    EXPECT_EQ(set.data_id, 1u);
    EXPECT_EQ(set.file_mode, 3);
    EXPECT_EQ(set.region_or_count, 7);
    EXPECT_EQ(set.satellite_count, 2);

    const RegionRecord& r = data.Region(3, 7);
    EXPECT_EQ(Name(r), "East        ");
    EXPECT_EQ(r.satellite_count, 2);
    EXPECT_EQ(r.target_index, 0);
    EXPECT_EQ(r.satellite_numbers[0], 1u);
    EXPECT_EQ(r.satellite_numbers[1], 2u);
    EXPECT_EQ(r.lnb_type, 1);
    EXPECT_EQ(r.single_lo, 0u);
    EXPECT_EQ(r.universal_low_lo, 9750u);
    EXPECT_EQ(r.universal_high_lo, 10600u);
    EXPECT_EQ(r.diseqc_mode, 0);
    const double scales[] = {1.00, 1.20, 1.40};
    const uint32_t detect[] = {50, 55, 60};
    const uint32_t track[] = {60, 65, 70};
    for (int s = 0; s < 3; ++s) {
        EXPECT_DOUBLE_EQ(r.parameter_sets[s].tracking_scale, scales[s]);
        EXPECT_EQ(r.parameter_sets[s].detect_level_threshold, detect[s]);
        EXPECT_EQ(r.parameter_sets[s].tracking_level_threshold, track[s]);
    }
    EXPECT_DOUBLE_EQ(r.el_adjust, -0.25);
    EXPECT_DOUBLE_EQ(r.skew_adjust, 1.50);
    EXPECT_EQ(r.signal_lost_time, 30u);
    EXPECT_EQ(r.antenna_break_time, 60u);
    EXPECT_DOUBLE_EQ(r.longitude, 125.00);
    EXPECT_EQ(r.longitude_hemisphere, 'W');
    EXPECT_DOUBLE_EQ(r.latitude, 40.75);
    EXPECT_EQ(r.latitude_hemisphere, 'N');

    const SatelliteRecord& a = data.SatelliteLibrary[0];
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(Name(a), "SAT-A     ");
    // The name is padded to ten characters only, which leaves the terminator after it intact.
    EXPECT_EQ(a.name[kSatelliteNameLength], '\0');
    EXPECT_DOUBLE_EQ(a.longitude, 113.0);
    EXPECT_EQ(a.hemisphere, 'E');
    // The four frequencies differ, so a swap of polarity or band would show.
    EXPECT_EQ(a.transponders[kVerticalLow].frequency, 11778u);
    EXPECT_EQ(a.transponders[kVerticalHigh].frequency, 12092u);
    EXPECT_EQ(a.transponders[kHorizontalLow].frequency, 11785u);
    EXPECT_EQ(a.transponders[kHorizontalHigh].frequency, 12100u);
    EXPECT_EQ(a.transponders[kHorizontalHigh].symbol_rate, 27500u);
    EXPECT_EQ(a.verification, 1);

    const SatelliteRecord& b = data.SatelliteLibrary[1];
    EXPECT_EQ(b.number, 2);
    EXPECT_DOUBLE_EQ(b.longitude, 19.2);
    EXPECT_EQ(b.hemisphere, 'W');
    EXPECT_EQ(b.transponders[kVerticalLow].nid, 2u);
    EXPECT_EQ(b.transponders[kVerticalHigh].nid, 3u);
    EXPECT_EQ(b.transponders[kHorizontalLow].nid, 4u);
    EXPECT_EQ(b.transponders[kHorizontalHigh].nid, 5u);
    EXPECT_EQ(b.verification, 2);
    EXPECT_EQ(b.polarisation, 1);
    EXPECT_EQ(b.tone, 2);
}

TEST_F(SifReaderTest, TwoSpacesShiftTheTargetIndexOutOfItsField) {
    Lines lines = TwoSatelliteFile();
    lines[10] = "East 2  3";
    // Field 2 is the empty one between the two spaces and the 3 lands in field 3, which is not
    // read. The preset 9 shows that the 0 was stored and not just left over.
    data.Region(3, 7).target_index = 9;
    ASSERT_EQ(ParseSatelliteInformationFile(lines, data), std::nullopt);
    EXPECT_EQ(data.Region(3, 7).target_index, 0);
}

TEST_F(SifReaderTest, ShortLinesKeepTheFieldsTheyDoNotReach) {
    Lines lines = TwoSatelliteFile();
    lines[10] = "Seven77 2";  // the target index reads 0 from the line end's empty field
    lines[13] = "100 50 60";  // set 1 only: sets 2 and 3 keep their values
    // The reference stays valid across the parse, because the staged tables are assigned into the
    // existing arrays.
    RegionRecord& r = data.Region(3, 7);
    r.target_index = 5;
    r.parameter_sets[2].tracking_scale = 9.99;
    r.antenna_break_time = 77;
    ASSERT_EQ(ParseSatelliteInformationFile(lines, data), std::nullopt);
    EXPECT_EQ(Name(r), "Seven77     ");
    EXPECT_EQ(r.target_index, 0);
    EXPECT_DOUBLE_EQ(r.parameter_sets[0].tracking_scale, 1.0);
    EXPECT_EQ(r.parameter_sets[1].tracking_scale, 0.0);  // field 3: the line end's empty field
    // The scale of this set is field 6, and the shortened line ends with field 3, so the preset
    // value survives.
    EXPECT_DOUBLE_EQ(r.parameter_sets[2].tracking_scale, 9.99);
    EXPECT_EQ(r.antenna_break_time, 77u);
}

TEST_F(SifReaderTest, AllContinentsFileFindsItsSatelliteCountAfterTheRegionBlocks) {
    Lines lines(40);
    lines[1] = "12 2 0 0 0 0 1";
    lines[9] = "0 0";
    lines[10] = "WEST 0 0";
    lines[16] = "0 1";
    lines[17] = "EAST 0 0";
    lines[23] = "5 0";
    lines[24] = "CAPE 0 0";
    lines[30] = "1";
    lines[32] = "9";
    lines[33] = "LONE 450 E";
    // The preset nines show that counts of 0 are stored as well, not skipped.
    data.default_data.regions_per_continent = {9, 9, 9, 9, 9, 9};
    ASSERT_EQ(ParseSatelliteInformationFile(lines, data), std::nullopt);
    const DefaultDataSet& set = data.default_data;
    EXPECT_EQ(set.file_mode, 12);
    EXPECT_EQ(set.regions_per_continent, (std::array<uint8_t, 6>{2, 0, 0, 0, 0, 1}));
    // In mode 12 this repeats the first count, that of continent 0.
    EXPECT_EQ(set.region_or_count, 2);
    EXPECT_EQ(set.satellite_count, 1);
    EXPECT_EQ(Name(data.Region(0, 1)), "EAST        ");
    EXPECT_EQ(Name(data.Region(5, 0)), "CAPE        ");
    // Number 9 sits in slot 0, as slots follow the order in the file.
    EXPECT_EQ(data.SatelliteLibrary[0].number, 9);
    EXPECT_DOUBLE_EQ(data.SatelliteLibrary[0].longitude, 45.0);
    EXPECT_EQ(ProgressTotal(set), 3u + 1u);
}

TEST_F(SifReaderTest, OneContinentFileSetsOnlyItsCount) {
    Lines lines(30);
    lines[1] = "8 2";
    lines[9] = "2 0";
    lines[10] = "NORTH 0 0";
    lines[16] = "2 1";
    lines[17] = "SOUTH 0 0";
    data.default_data.regions_per_continent = {4, 4, 4, 4, 4, 4};
    ASSERT_EQ(ParseSatelliteInformationFile(lines, data), std::nullopt);
    EXPECT_EQ(data.default_data.regions_per_continent, (std::array<uint8_t, 6>{4, 4, 2, 4, 4, 4}));
    EXPECT_EQ(data.default_data.region_or_count, 2);
    EXPECT_EQ(data.default_data.satellite_count, 0);  // line 23 is past the end: 0
    EXPECT_EQ(Name(data.Region(2, 1)), "SOUTH       ");
}

TEST(ProgressTotal, RegionsByFileModeAndSatellites) {
    struct Case {
        uint8_t mode;
        uint32_t total;
    };
    DefaultDataSet set;
    set.regions_per_continent = {2, 1, 1, 1, 1, 1};
    set.satellite_count = 5;
    // With 5 satellites, mode 6 adds the 2 regions of continent 0 to give 7, and mode 12 adds all
    // 7 regions to give 12. Modes 13 and 255 count as one region.
    const std::vector<Case> cases = {{0, 6},  {3, 6},   {5, 6},  {6, 7},  {7, 6},
                                     {11, 6}, {12, 12}, {13, 6}, {255, 6}};
    for (const Case& c : cases) {
        set.file_mode = c.mode;
        EXPECT_EQ(ProgressTotal(set), c.total) << int(c.mode);
    }
    // Continents without regions add nothing: 2 + 1 regions and 5 satellites make 8.
    set.regions_per_continent = {2, 0, 0, 0, 0, 1};
    set.file_mode = 12;
    EXPECT_EQ(ProgressTotal(set), 8u);
}

// Files the tables have no room for are refused whole, with the first problem and its line.
TEST_F(SifReaderTest, RefusesWhatTheTablesHaveNoRoomFor) {
    struct Case {
        int line;  // counted from 0, as the file layout counts
        std::string text;
        int reported;  // counted from 1
        std::string what;
    };
    const std::vector<Case> cases = {
        {1, "13 7", 2, "file mode 13 is outside 0..12"},
        {1, "-1 7", 2, "file mode -1 is outside 0..12"},
        {1, "3 100", 2, "region index 100 is outside 0..99"},
        {1, "12 1 1 101 0 0 0", 2, "region count 101 is outside 0..100"},
        {9, "6 7", 10, "continent 6 is outside 0..5"},
        {9, "3 250", 10, "region index 250 is outside 0..99"},
        {10, "ThirteenChars 2 0", 11, "region name longer than 12 characters"},
        {10, "East 21 0", 11, "satellite count 21 is outside 0..20"},
        {16, "201", 17, "satellite count 201 is outside 0..200"},
        {25, "ElevenChars 192 W", 26, "satellite name longer than 10 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from a complete, accepted file, so the state before the refusal is
        // known and full.
        ASSERT_EQ(ParseSatelliteInformationFile(TwoSatelliteFile(), data), std::nullopt);
        const auto before = std::make_unique<ControllerData>(data);
        // The changed file still names this region "East". With a Q in both copies, a refused
        // parse that wrote the record anyway would bring the E back and fail the comparison.
        data.Region(3, 7).name[0] = 'Q';
        before->Region(3, 7).name[0] = 'Q';
        Lines lines = TwoSatelliteFile();
        lines[c.line] = c.text;
        EXPECT_EQ(ParseSatelliteInformationFile(lines, data), (SifProblem{c.reported, c.what}));
        // In the case with 101 regions, mode 12 and the first two counts are already staged when
        // the third is refused, so equal bytes show that the staged set was dropped.
        EXPECT_EQ(std::memcmp(&data.default_data, &before->default_data, sizeof(DefaultDataSet)),
                  0);
        EXPECT_EQ(Name(data.Region(3, 7)), Name(before->Region(3, 7)));
        EXPECT_EQ(Name(data.SatelliteLibrary[1]), Name(before->SatelliteLibrary[1]));
    }
}

TEST_F(SifReaderTest, RefusesAFileOfMoreThan2000Lines) {
    Lines lines = TwoSatelliteFile();
    // The added lines are empty and lie past the last satellite, so only the length of the file is
    // tested.
    lines.resize(2000);
    EXPECT_EQ(ParseSatelliteInformationFile(lines, data), std::nullopt);
    lines.resize(2001);
    EXPECT_EQ(ParseSatelliteInformationFile(lines, data),
              (SifProblem{2001, "the file has more than 2000 lines"}));
}

TEST_F(SifReaderTest, NumbersReadAsTheDecimalConversionReadsThem) {
    Lines lines = TwoSatelliteFile();
    lines[0] = "x x";                   // no field 3 of line 0: data_id 0
    lines[12] = "1x 0 +9750 10600abc";  // digits up to the first other character
    lines[14] = "abc W 4075 North";
    // The preset shows that a missing id resets the value to 0 and does not keep the 5.
    data.default_data.data_id = 5;
    ASSERT_EQ(ParseSatelliteInformationFile(lines, data), std::nullopt);
    const RegionRecord& r = data.Region(3, 7);
    EXPECT_EQ(data.default_data.data_id, 0u);
    EXPECT_EQ(r.lnb_type, 1);
    EXPECT_EQ(r.universal_low_lo, 9750u);
    EXPECT_EQ(r.universal_high_lo, 10600u);
    EXPECT_EQ(r.diseqc_mode, 0);  // the line end's empty field
    EXPECT_EQ(r.longitude, 0.0);
    EXPECT_EQ(r.latitude_hemisphere, 'N');
}

// Whatever the lines hold, the reader stays inside the tables: it reads the file or refuses it,
// and a read file names only continents, regions and counts that the tables hold.
TEST_F(SifReaderTest, ArbitraryLinesStayInsideTheTables) {
    // The fixed seed repeats the engine's sequence on each run, so a failing file can be produced
    // again.
    std::mt19937 random(20261215);
    // The tokens mix values at the limits with ones beyond them. 4294967296 is 2 to the power 32
    // and would look like 0 if it were cut to 32 bits before the check, the twenty nines saturate
    // the conversion, and the twelve letters fit a region name but not a satellite name.
    const std::vector<std::string> tokens = {"",
                                             "0",
                                             "1",
                                             "5",
                                             "12",
                                             "20",
                                             "99",
                                             "100",
                                             "250",
                                             "-7",
                                             "65535",
                                             "4294967296",
                                             "99999999999999999999",
                                             "ABCDEFGHIJKL",
                                             "x",
                                             "\t3",
                                             "\xff\xfe"};
    int read = 0;
    for (int file = 0; file < 300; ++file) {
        // Zero lines is a valid draw, and short files make the reader ask for blocks past the end.
        Lines lines(std::uniform_int_distribution<int>(0, 120)(random));
        for (std::string& line : lines) {
            const int fields = std::uniform_int_distribution<int>(0, 14)(random);
            for (int f = 0; f < fields; ++f) {
                line += tokens[random() % tokens.size()];
                // A double space adds an empty field and shifts those after it.
                line += (random() % 5 == 0) ? "  " : " ";
            }
        }
        if (lines.size() > 1 && random() % 2 == 0) {
            lines[1] = std::to_string(random() % 14) + " 2 1 0 1 0 1";
        }
        if (ParseSatelliteInformationFile(lines, data)) {
            continue;
        }
        ++read;
        const DefaultDataSet& set = data.default_data;
        EXPECT_LE(set.file_mode, 12);
        EXPECT_LE(set.satellite_count, kLibrarySize);
        for (uint8_t count : set.regions_per_continent) {
            EXPECT_LE(count, kRegionsPerContinent);
        }
        // The data is carried over from file to file, so this covers records filled by earlier
        // files too.
        for (const RegionRecord& r : data.RegionTable) {
            EXPECT_LE(r.satellite_count, kRegionSatellites);
        }
    }
    // Without a minimum the test would also pass if each file were refused.
    EXPECT_GT(read, 20) << "the cases must also reach files that are read";
}

TEST(PlanRegionLists, ByFileMode) {
    DefaultDataSet set;
    set.regions_per_continent = {3, 1, 1, 1, 1, 1};

    set.file_mode = 12;
    set.region_or_count = 3;
    // The expected values follow the struct's order: continents and their enabled flag, regions
    // and theirs, then the current continent and region.
    EXPECT_EQ(PlanRegionLists(set),
              (RegionListsPlan{{0, 1, 2, 3, 4, 5}, true, {0, 1, 2}, true, 0, 0}));

    set.file_mode = 8;
    set.region_or_count = 2;
    // Mode 8 is continent 8 - 6 = 2, listed alone with its list disabled, while its two regions
    // can be chosen.
    EXPECT_EQ(PlanRegionLists(set), (RegionListsPlan{{2}, false, {0, 1}, true, 2, 0}));

    set.file_mode = 2;
    set.region_or_count = 7;
    // Below mode 6 the second number is a region index and not a count, so 7 gives the single
    // entry 7 and both lists are disabled.
    EXPECT_EQ(PlanRegionLists(set), (RegionListsPlan{{2}, false, {7}, false, 2, 7}));
}

}  // namespace
}  // namespace orv
