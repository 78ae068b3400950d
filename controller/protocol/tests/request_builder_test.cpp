/*
 * Pins the exact bytes that BuildRequest writes for each request code: payload length, field
 * order, number encoding and the treatment of cursors outside their tables. A test fills the
 * fixture's data or admin selection, calls Build, or Slice for part of a payload, and compares the
 * result with bytes written out by hand. The payload reflects the data at the moment of the call,
 * so the fields must be set first. Building the update header also writes to the data, which its
 * own tests cover.
 */
#include "controller/protocol/request_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"

namespace orv {
namespace {

using Bytes = std::vector<uint8_t>;

// Copies at most N characters and adds no terminator. A shorter text leaves the rest of the field
// as it was, so zero padding depends on the field being zero beforehand.
template <size_t N>
void SetText(std::array<char, N>& field, const std::string& text) {
    std::memcpy(field.data(), text.data(), std::min(N, text.size()));
}

// GoogleTest creates a new fixture for each test, so changes to data and admin last only within
// one test.
class RequestBuilderTest : public ::testing::Test {
  protected:
    // Returns just the bytes BuildRequest reports as written, starting with the code byte; an
    // empty result means there is no request for that code.
    Bytes Build(uint8_t code) {
        std::array<uint8_t, kPayloadRoom> payload{};
        const uint8_t length = BuildRequest(code, data, admin, payload.data());
        return Bytes(payload.begin(), payload.begin() + length);
    }

    // Bytes [from, from + count) of the payload of `code`.
    Bytes Slice(uint8_t code, size_t from, size_t count) {
        // Offset 0 is the code byte, so a field block usually starts at 1: Slice(MOVE_EL, 1, 3)
        // gives the sign and the two value bytes.
        const Bytes payload = Build(code);
        EXPECT_LE(from + count, payload.size());
        return Bytes(payload.begin() + from, payload.begin() + from + count);
    }

    // Must be declared before data: members are initialised in declaration order, and data binds
    // to the object owned here.
    std::unique_ptr<ControllerData> owner = std::make_unique<ControllerData>();
    ControllerData& data = *owner;
    AdminListSelection admin;
};

// A satellite and its 41-byte block after the code byte.
SatelliteRecord SampleSatellite() {
    SatelliteRecord s;
    s.number = 7;
    SetText(s.name, "ASTRA 19.2");
    s.longitude = 19.2;
    s.hemisphere = 'E';
    s.transponders[kVerticalLow] = {10714, 22000, 1};
    // 0x12345 needs 17 bits, but the block has two bytes for it and carries 0x2345.
    s.transponders[kVerticalHigh] = {11954, 27500, 0x12345};
    // An all-zero transponder still takes its six bytes, so the blocks after it keep their place.
    s.transponders[kHorizontalLow] = {0, 0, 0};
    s.transponders[kHorizontalHigh] = {12345, 1, 2};
    // Three different values, so that two swapped bytes at the end of the block would show.
    s.verification = 1;
    s.polarisation = 2;
    s.tone = 3;
    return s;
}

// Leaves out the code byte because the same block follows one byte in the load and update
// requests, and two (code and index) in EDIT_SATELLITE. Numbers go high byte first: 10714 is
// 0x29DA. The size is 1 + 10 + 2 + 1 + 4 * 6 + 3 = 41.
const Bytes kSampleSatelliteBlock = {
    0x07,                                                    // number
    'A',  'S',  'T',  'R',  'A',  ' ',  '1', '9', '.', '2',  // name
    0x00, 0xC0,                                              // 19.2 degrees in tenths
    'E',                                                     // hemisphere
    0x29, 0xDA, 0x55, 0xF0, 0x00, 0x01,                      // vertical low
    0x2E, 0xB2, 0x6B, 0x6C, 0x23, 0x45,                      // vertical high (nid cut)
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00,                      // horizontal low
    0x30, 0x39, 0x00, 0x01, 0x00, 0x02,                      // horizontal high
    0x01, 0x02, 0x03,                                        // verification, pol., tone
};

// Lengths include the code byte, and 0 means no payload. Code 8 has 42 bytes, the code and a
// 41-byte satellite block; code 18 has 43 because the index comes as well. Codes 7, 11 and 19 vary
// with the data, so their entries hold only for the start data.
TEST_F(RequestBuilderTest, LengthOfEveryCode) {
    // Start data: a region without satellites, a single band LNB.
    const std::vector<std::pair<int, int>> kLengths = {
        {0, 0},   {1, 1},   {2, 1},   {3, 1},   {4, 2},  {5, 0},  {6, 0},   {7, 59},  {8, 42},
        {9, 1},   {10, 11}, {11, 59}, {12, 42}, {13, 1}, {14, 1}, {15, 1},  {16, 1},  {17, 2},
        {18, 43}, {19, 4},  {20, 2},  {21, 1},  {22, 0}, {23, 0}, {24, 1},  {25, 7},  {26, 4},
        {27, 4},  {28, 4},  {29, 17}, {30, 1},  {31, 0}, {32, 0}, {33, 21}, {34, 81}, {35, 81},
        {36, 81}, {37, 13}, {38, 1},  {39, 1},  {40, 1}, {41, 1}, {42, 1},  {43, 0},  {255, 0},
    };
    for (const auto& [code, length] : kLengths) {
        const Bytes payload = Build(static_cast<uint8_t>(code));
        EXPECT_EQ(payload.size(), static_cast<size_t>(length)) << "code " << code;
        // Payloads of length 0 have no first byte to compare.
        if (!payload.empty()) {
            EXPECT_EQ(payload[0], code);
        }
    }
}

TEST_F(RequestBuilderTest, CodesNeverSentWriteNothing) {
    for (int code : {0, 5, 6, 22, 23, 31, 32, 43, 255}) {
        // Calls BuildRequest directly because Build hands it a zeroed buffer, where a stray zero
        // byte would go unseen. With the 0xAA fill a written zero shows up anywhere in the buffer.
        std::array<uint8_t, kPayloadRoom> payload;
        payload.fill(0xAA);
        EXPECT_EQ(BuildRequest(static_cast<uint8_t>(code), data, admin, payload.data()), 0)
            << "code " << code;
        EXPECT_TRUE(
            std::all_of(payload.begin(), payload.end(), [](uint8_t b) { return b == 0xAA; }))
            << "code " << code;
    }
}

TEST_F(RequestBuilderTest, MoveAzimuthWorkedExample) {
    data.move_targets.azimuth = -12.5;
    const Bytes payload = Build(MOVE_AZ);
    // 12.5 degrees are 1250 hundredths, 0x04E2, after the minus sign 0x2D.
    EXPECT_EQ(payload, (Bytes{0x1A, 0x2D, 0x04, 0xE2}));
    // The frame puts 0x02 and the payload length in front, then a check byte and 0x03 behind. The
    // check byte matches the low byte of length plus payload: 0x04 + 0x1A + 0x2D + 0x04 + 0xE2 =
    // 0x131, so 0x31.
    EXPECT_EQ(EncodeFrame(payload), (Bytes{0x02, 0x04, 0x1A, 0x2D, 0x04, 0xE2, 0x31, 0x03}));
}

TEST_F(RequestBuilderTest, SignedEncoding) {
    struct Case {
        double value;
        Bytes wire;
    };
    // A sign byte, then the magnitude in hundredths, high byte first: 90.0 gives 9000, 0x2328.
    // 0.29 and 0.2899 belong together: plain truncation would turn the first into 28, and rounding
    // would turn the second into 29. 70000 is 0x11170, which leaves 0x1170. The last two matter
    // because converting a double that does not fit an integer type is undefined in C++.
    const std::vector<Case> kCases = {
        {-12.5, {0x2D, 0x04, 0xE2}}, {90.0, {0x2B, 0x23, 0x28}},
        {-1.0, {0x2D, 0x00, 0x64}},  {0.0, {0x2D, 0x00, 0x00}},    // zero goes with the minus sign
        {-0.0, {0x2D, 0x00, 0x00}},  {0.004, {0x2B, 0x00, 0x00}},  // positive, but truncated to 0
        {0.29, {0x2B, 0x00, 0x1D}},  // 0.29 * 100 is just below 29: still 29 hundredths
        {-0.29, {0x2D, 0x00, 0x1D}}, {0.2899, {0x2B, 0x00, 0x1C}},  // a finer value truncates
        {700.0, {0x2B, 0x11, 0x70}},                                // 70000 cut to its low 16 bits
        {1e300, {0x2B, 0x00, 0x00}},  // far beyond any integer: still defined
        {NAN, {0x2D, 0x00, 0x00}},
    };
    for (const Case& c : kCases) {
        data.move_targets.elevation = c.value;
        EXPECT_EQ(Slice(MOVE_EL, 1, 3), c.wire) << c.value;
    }
}

TEST_F(RequestBuilderTest, EachMoveRequestCarriesItsTargets) {
    // Three different values with mixed signs, so a request that took the wrong axis would fail.
    // MOVE_TO_POSITION carries azimuth and elevation but not the skew.
    data.move_targets = {1.0, -2.0, 3.0};
    EXPECT_EQ(Build(MOVE_TO_POSITION), (Bytes{25, 0x2B, 0x00, 0x64, 0x2D, 0x00, 0xC8}));
    EXPECT_EQ(Build(MOVE_AZ), (Bytes{26, 0x2B, 0x00, 0x64}));
    EXPECT_EQ(Build(MOVE_EL), (Bytes{27, 0x2D, 0x00, 0xC8}));
    EXPECT_EQ(Build(MOVE_SKEW), (Bytes{28, 0x2B, 0x01, 0x2C}));
}

TEST_F(RequestBuilderTest, ResendCarriesTheCurrentData) {
    data.move_targets.azimuth = 1.0;
    EXPECT_EQ(Build(MOVE_AZ), (Bytes{26, 0x2B, 0x00, 0x64}));
    // Nothing may be kept from the first build: the same code sent again has to carry the new
    // target, 200 hundredths or 0xC8.
    data.move_targets.azimuth = 2.0;
    EXPECT_EQ(Build(MOVE_AZ), (Bytes{26, 0x2B, 0x00, 0xC8}));
}

TEST_F(RequestBuilderTest, SingleByteFields) {
    // Wider than the one byte on the wire; only the low byte 0x03 goes out.
    data.transfer.download_cursor = 0x103;
    data.selection.target_index = 9;
    data.lnb_edit.diseqc_mode = 2;
    EXPECT_EQ(Build(SATELLITE_INFO), (Bytes{4, 0x03}));
    EXPECT_EQ(Build(TARGET_CHANGE), (Bytes{17, 9}));
    EXPECT_EQ(Build(SET_DISEQC), (Bytes{20, 2}));
}

TEST_F(RequestBuilderTest, LocalFrequency) {
    // With lnb_type 1 the type byte ends the payload. With type 0 a frequency follows, 9750 or
    // 0x2616, so the length changes from 2 to 4.
    data.lnb_edit = {1, 9750, 9750, 10600, 0};
    EXPECT_EQ(Build(SET_LOCAL_FREQUENCY), (Bytes{0x13, 0x01}));
    data.lnb_edit.lnb_type = 0;
    EXPECT_EQ(Build(SET_LOCAL_FREQUENCY), (Bytes{0x13, 0x00, 0x26, 0x16}));
}

TEST_F(RequestBuilderTest, ParameterBlock) {
    // Only the fourth and fifth values carry a sign byte and take three bytes; the other five take
    // two. With the code that makes 1 + 5 * 2 + 2 * 3 = 17.
    data.antenna_parameters = {0.29, 300, 0x10190, -1.25, 3.5, 10, 0x1234};
    EXPECT_EQ(Build(SET_ANTENNA_PARAMETERS), (Bytes{
                                                 29,
                                                 0x00,
                                                 0x1D,  // 0.29 as 29 hundredths
                                                 0x01,
                                                 0x2C,  // 300
                                                 0x01,
                                                 0x90,  // low 16 bits
                                                 0x2D,
                                                 0x00,
                                                 0x7D,  // -1.25
                                                 0x2B,
                                                 0x01,
                                                 0x5E,  // 3.5
                                                 0x00,
                                                 0x0A,  // 10
                                                 0x12,
                                                 0x34,
                                             }));
}

TEST_F(RequestBuilderTest, SatelliteBlocks) {
    // The slots, 4 here and 3 in the edit table, differ from each other and from the record's
    // number 7. A mixed-up table or cursor, or a slot sent in place of the number, would therefore
    // show.
    data.SatelliteLibrary[4] = SampleSatellite();
    data.transfer.upload_satellite = 4;
    data.EditSatellites[3] = SampleSatellite();
    data.edit_selections.edit_index = 3;

    for (uint8_t code : {DATA_LOAD_SATELLITE, DATA_UPDATE_SATELLITE}) {
        // Braces make a one-element vector holding the code; parentheses would make a vector of
        // that many zeros.
        Bytes expected{code};
        expected.insert(expected.end(), kSampleSatelliteBlock.begin(), kSampleSatelliteBlock.end());
        EXPECT_EQ(Build(code), expected) << int(code);
    }
    Bytes expected{EDIT_SATELLITE, 3};
    expected.insert(expected.end(), kSampleSatelliteBlock.begin(), kSampleSatelliteBlock.end());
    EXPECT_EQ(Build(EDIT_SATELLITE), expected);
}

TEST_F(RequestBuilderTest, SatelliteCursorBeyondItsTableSendsAnEmptyRecord) {
    // Every entry is filled, so a cursor that was clamped or wrapped into the table would send the
    // sample and not zeros.
    for (SatelliteRecord& s : data.SatelliteLibrary) {
        s = SampleSatellite();
    }
    for (SatelliteRecord& s : data.EditSatellites) {
        s = SampleSatellite();
    }
    // Parentheses on purpose: 41 zero bytes. Braces would give the two bytes 41 and 0.
    const Bytes empty(41, 0);
    for (uint32_t cursor : {200u, 255u, 0xFFFFFFFFu}) {
        data.transfer.upload_satellite = cursor;
        EXPECT_EQ(Slice(DATA_LOAD_SATELLITE, 1, 41), empty) << cursor;
        EXPECT_EQ(Slice(DATA_UPDATE_SATELLITE, 1, 41), empty) << cursor;
    }
    // The last valid library index; it guards against a bound that is one too low.
    data.transfer.upload_satellite = 199;
    EXPECT_EQ(Slice(DATA_LOAD_SATELLITE, 1, 41), kSampleSatelliteBlock);

    for (uint8_t index : std::initializer_list<uint8_t>{20, 255}) {
        data.edit_selections.edit_index = index;
        const Bytes payload = Build(EDIT_SATELLITE);
        // Fatal on failure, because the lines below index into the payload.
        ASSERT_EQ(payload.size(), 43u);
        EXPECT_EQ(payload[1], index);  // the index goes out as it is
        EXPECT_EQ(Bytes(payload.begin() + 2, payload.end()), empty) << int(index);
    }
    // The last valid index of the edit table, whose first index out of range is the 20 tried
    // above.
    data.edit_selections.edit_index = 19;
    EXPECT_EQ(Slice(EDIT_SATELLITE, 2, 41), kSampleSatelliteBlock);
}

// A region with every field set, and its block after the code byte.
RegionRecord SampleRegion() {
    RegionRecord r;
    SetText(r.name, "ALPS REGION ");
    r.satellite_count = 3;
    r.target_index = 1;
    r.satellite_numbers = {5, 12, 300, 99};  // the fourth is not sent
    r.lnb_type = 1;
    r.single_lo = 10600;
    r.universal_low_lo = 9750;
    r.universal_high_lo = 10600;
    r.diseqc_mode = 2;
    // Each set sends its first value in hundredths and the other two as plain 16-bit numbers: 1.5
    // gives 150, 0x0096, and 70000 is cut to 0x1170.
    r.parameter_sets = {{{1.5, 300, 400}, {2.25, 0x0102, 0x0304}, {0, 0, 70000}}};
    r.el_adjust = -1.25;
    r.skew_adjust = 3.5;
    r.signal_lost_time = 10;
    r.antenna_break_time = 0x1234;
    // Region coordinates go out in hundredths, 12750 or 0x31CE here, unlike the satellite's
    // longitude, which is in tenths.
    r.longitude = 127.5;
    r.longitude_hemisphere = 'E';
    r.latitude = 37.5;
    r.latitude_hemisphere = 'N';
    return r;
}

TEST_F(RequestBuilderTest, RegionBlockLayout) {
    // Continent and region differ, so swapped cursors would read another entry and send the bytes
    // in the wrong order.
    data.Region(2, 7) = SampleRegion();
    data.transfer.upload_continent = 2;
    data.transfer.upload_region = 7;
    const Bytes expected = {
        7,    0x02, 0x07,                                                  // code, cursors
        'A',  'L',  'P',  'S',  ' ',  'R',  'E', 'G', 'I', 'O', 'N', ' ',  // name
        0x03, 0x01,                          // satellite count, target index
        0x05, 0x0C, 0x2C,                    // satellite numbers (300 cut to 8 bits)
        0x01,                                // LNB type
        0x29, 0x68, 0x26, 0x16, 0x29, 0x68,  // oscillators
        0x02,                                // DiSEqC mode
        0x00, 0x96, 0x01, 0x2C, 0x01, 0x90,  // parameter set 1
        0x00, 0xE1, 0x01, 0x02, 0x03, 0x04,  // parameter set 2
        0x00, 0x00, 0x00, 0x00, 0x11, 0x70,  // parameter set 3
        0x2D, 0x00, 0x7D,                    // EL adjust -1.25
        0x2B, 0x01, 0x5E,                    // skew adjust 3.5
        0x00, 0x0A, 0x12, 0x34,              // signal lost, antenna break
        0x31, 0xCE, 'E',                     // longitude 127.5
        0x0E, 0xA6, 'N',                     // latitude 37.5
    };
    // Checks the hand-written table itself: 59 bytes for a region without satellites plus one for
    // each of the three numbers.
    ASSERT_EQ(expected.size(), 59u + 3u);
    EXPECT_EQ(Build(DATA_LOAD_REGION), expected);
    // Load and update differ in the code byte alone.
    Bytes update = expected;
    update[0] = DATA_UPDATE_REGION;
    EXPECT_EQ(Build(DATA_UPDATE_REGION), update);
}

TEST_F(RequestBuilderTest, RegionBlockLengthFollowsTheSatelliteCount) {
    struct Case {
        uint8_t count;
        size_t length;
        uint8_t count_sent;
    };
    // Only 20 satellite numbers exist: a larger count goes out as 20.
    const std::vector<Case> kCases = {
        {0, 59, 0}, {1, 60, 1}, {20, 79, 20}, {21, 79, 20}, {255, 79, 20}};
    data.Region(0, 0) = SampleRegion();
    for (const Case& c : kCases) {
        data.Region(0, 0).satellite_count = c.count;
        const Bytes payload = Build(DATA_LOAD_REGION);
        ASSERT_EQ(payload.size(), c.length) << int(c.count);
        // The count is at 15, after the code, two cursor bytes and 12 name characters. The target
        // index is at 16 and the numbers start at 17, so the LNB type moves to 17 + count.
        EXPECT_EQ(payload[15], c.count_sent);
        EXPECT_EQ(payload[17 + c.count_sent], 0x01) << "LNB type after the numbers";
        EXPECT_EQ(payload.back(), 'N');
    }
}

TEST_F(RequestBuilderTest, RegionCursorBeyondTheTableReadsItsLastEntry) {
    struct Case {
        uint32_t continent;
        uint32_t region;
        int read_continent;
        int read_region;
    };
    // The table has 6 continents of 100 regions, and each cursor is limited on its own: {9, 3}
    // reads {5, 3} and {1, 250} reads {1, 99}. Satellite cursors behave differently, as they send
    // an empty record.
    const std::vector<Case> kCases = {
        {9, 3, 5, 3}, {1, 250, 1, 99}, {0xFFFFFFFF, 0xFFFFFFFF, 5, 99}, {5, 99, 5, 99}};
    for (const Case& c : kCases) {
        // Clears the name set by the previous case, so only the expected entry can supply the
        // text. It also puts the satellite count back to its start value, which gives the length
        // of 59.
        data = ControllerData{};
        SetText(data.Region(c.read_continent, c.read_region).name, "THE ONE READ");
        data.transfer.upload_continent = c.continent;
        data.transfer.upload_region = c.region;
        const Bytes payload = Build(DATA_UPDATE_REGION);
        ASSERT_EQ(payload.size(), 59u);
        // The cursor bytes show the low byte of the requested value, not the entry that was read:
        // 250 goes out as 0xFA although region 99 supplies the block.
        EXPECT_EQ(payload[1], static_cast<uint8_t>(c.continent));
        EXPECT_EQ(payload[2], static_cast<uint8_t>(c.region));
        EXPECT_EQ(std::string(payload.begin() + 3, payload.begin() + 15), "THE ONE READ");
    }
}

TEST_F(RequestBuilderTest, UpdateHeaderStoresTheAdminSelections) {
    // Only the low 16 bits are sent, 0x23 and 0x45.
    data.default_data.data_id = 0x12345;
    data.default_data.regions_per_continent = {1, 2, 3, 4, 5, 100};
    struct Case {
        AdminListSelection selection;
        uint8_t continent_byte;
        uint8_t region_byte;
    };
    const std::vector<Case> kCases = {
        {{2, 7}, 0x02, 0x07}, {{-1, -1}, 0xFF, 0xFF}, {{0, -1}, 0x00, 0xFF}};
    for (const Case& c : kCases) {
        admin = c.selection;
        // Leftover cursors that match no case, so the checks below pass only if the build replaces
        // them with the admin selection.
        data.transfer.upload_continent = 33;
        data.transfer.upload_region = 44;
        EXPECT_EQ(Build(DATA_UPDATE_BEGIN),
                  (Bytes{10, 0x23, 0x45, 1, 2, 3, 4, 5, 100, c.continent_byte, c.region_byte}));
        // A selection of -1 is stored as 0xFFFFFFFF, while the header carries its low byte 0xFF. A
        // region request built from that cursor reads the last entry.
        EXPECT_EQ(data.transfer.upload_continent, static_cast<uint32_t>(c.selection.continent));
        EXPECT_EQ(data.transfer.upload_region, static_cast<uint32_t>(c.selection.region));
    }
}

TEST_F(RequestBuilderTest, OnlyTheUpdateHeaderChangesTheData) {
    // Neither value is 0, so a build that copied the selection into the cursors would be noticed.
    admin = {3, 4};
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int code = 0; code <= 255; ++code) {
        if (code == DATA_UPDATE_BEGIN) {
            continue;
        }
        Build(static_cast<uint8_t>(code));
    }
    EXPECT_EQ(data.transfer.upload_continent, 0u);
    EXPECT_EQ(data.transfer.upload_region, 0u);
}

TEST_F(RequestBuilderTest, LcdBlocks) {
    for (size_t i = 0; i < data.LcdDisplayData.size(); ++i) {
        // Neighbouring bytes differ by 7 modulo 256, so a block read from a slightly wrong offset
        // cannot match. Offset 0 holds 1 and offset 20 holds 141.
        data.LcdDisplayData[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    struct Case {
        uint8_t code;
        size_t offset;
        size_t length;
    };
    // The five blocks join without gap or overlap and cover offsets 0 to 271. With the code byte
    // they give the lengths 21, 81, 81, 81 and 13 listed for codes 33 to 37.
    const std::vector<Case> kCases = {{LCD_WRITE_1, 0, 20},
                                      {LCD_WRITE_2, 20, 80},
                                      {LCD_WRITE_3, 100, 80},
                                      {LCD_WRITE_4, 180, 80},
                                      {LCD_WRITE_5, 260, 12}};
    for (const Case& c : kCases) {
        Bytes expected{c.code};
        expected.insert(expected.end(), data.LcdDisplayData.begin() + c.offset,
                        data.LcdDisplayData.begin() + c.offset + c.length);
        EXPECT_EQ(Build(c.code), expected) << int(c.code);
    }
}

}  // namespace
}  // namespace orv
