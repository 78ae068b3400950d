/*
 * Feeds hand-built answer payloads to DispatchResponse and checks two things: the ordered list of
 * timer, command and display calls that a recording fake collects, and what ends up in
 * ControllerData. The builders write the wire layouts with known values, and the fixture's
 * Dispatch empties the record before each payload, while the data carries over, so a test can walk
 * a chain answer by answer. No request ledger stands in front here, so an answer acts without
 * having been asked for. The upload tests close the loop by answering each recorded SendCommand
 * until the end command appears. The refresh functions and the text helpers are called directly.
 */
#include "controller/protocol/response_dispatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/acu_frame.h"
#include "controller/protocol/refresh.h"
#include "controller/protocol/tests/recording_actions.h"
#include "controller/protocol/upload_steps.h"

namespace orv {
namespace {

using Calls = std::vector<std::string>;

// Builds a payload byte by byte in the wire encodings.
struct Bytes {
    // The code is element 0, so v.size() is the payload length that the layout tests assert.
    std::vector<uint8_t> v;

    // With the code as byte 0, the first U8 after it is payload byte 1, the numbering used for
    // short frames further down.
    explicit Bytes(uint8_t code) { v.push_back(code); }
    // Keeps the low 8 bits of the int. U16 relies on that cut for its low byte, and characters can
    // be passed as they are.
    Bytes& U8(int x) {
        v.push_back(static_cast<uint8_t>(x));
        return *this;
    }
    // High byte first: 9750 is 0x2616 and goes out as 0x26, 0x16.
    Bytes& U16(int x) { return U8(x >> 8).U8(x); }
    // The sign travels as its own character and the magnitude stays positive: Signed('-', 225)
    // gives 0x2D, 0x00, 0xE1, which is read back as -2.25.
    Bytes& Signed(char sign, int hundredths) { return U8(sign).U16(hundredths); }
    // Fixed-width field without a terminator: shorter text is padded with spaces, longer text is
    // cut at `size`.
    Bytes& Text(const std::string& text, size_t size) {
        for (size_t k = 0; k < size; ++k) {
            U8(k < text.size() ? text[k] : ' ');
        }
        return *this;
    }
};

// A REGION_INFO answer with a fixed tail (LNB, parameters, position).
std::vector<uint8_t> RegionInfo(int continent, int region, int regions,
                                const std::vector<uint8_t>& numbers, int target) {
    // The payload is 60 bytes plus one per satellite number: 18 up to and including the target,
    // the list, then a tail of 42. Three numbers give 63.
    Bytes b(REGION_INFO);
    b.U8(continent)
        .U8(region)
        .U8(regions)
        .Text("NORTH EUROPE", 12)
        .U8(static_cast<int>(numbers.size()))
        .U8(target);
    // The list lies in the middle, so the offset of each later field depends on the count sent
    // before it, even when that count is larger than the table.
    for (uint8_t n : numbers) {
        b.U8(n);
    }
    // LNB type, single, universal low and universal high local frequency in MHz, then the DiSEqC
    // mode.
    b.U8(1).U16(9750).U16(9750).U16(10600).U8(2);
    // Three parameter sets of three values: tracking scale in hundredths, detect level threshold,
    // tracking level threshold. The second set is therefore 2.50, 500, 600.
    b.U16(125).U16(300).U16(400).U16(250).U16(500).U16(600).U16(375).U16(700).U16(800);
    // Elevation adjust +1.50 and skew adjust -2.25, then the signal lost and antenna break times
    // as plain numbers.
    b.Signed('+', 150).Signed('-', 225).U16(30).U16(40);
    // Longitude 127.50 E and latitude 37.55 N, in hundredths with the hemisphere letter behind
    // each.
    b.U16(12750).U8('E').U16(3755).U8('N');
    return b.v;
}

// A SATELLITE_INFO answer for working index `index`, satellite number `number`.
std::vector<uint8_t> SatelliteInfo(int index, int number) {
    // The longitude here is in tenths, unlike the hundredths of REGION_INFO and STATUS: 192 is
    // read as 19.2.
    Bytes b(SATELLITE_INFO);
    b.U8(index).U8(number).Text("ASTRA 1   ", 10).U16(192).U8('E');
    // Four transponders of three values: frequency, symbol rate, nid. The running numbers make a
    // shifted read visible: k = 2 is the first one's nid (1002), k = 10 the last one's symbol rate
    // (1010).
    for (int k = 0; k < 12; ++k) {
        b.U16(1000 + k);
    }
    // Verification, polarisation and tone; three different values, so swapped fields would show.
    b.U8(1).U8(2).U8(0);
    return b.v;
}

// A STATUS answer with the given target, state and AZ sign byte and magnitude.
std::vector<uint8_t> Status(int target, int state, char azSign = '+', int az = 9000) {
    // The payload names no continent or region; the position in it belongs to whatever region is
    // selected when it arrives. The three angles at the end are sign byte plus hundredths.
    Bytes b(STATUS);
    b.U8(target).U8(state).U16(812).U8(1);
    b.U16(12750).U8('E').U16(3755).U8('N').U16(1320).U8(1).U8(0);
    b.Signed(azSign, az).Signed('+', 4512).Signed('-', 300);
    return b.v;
}

// Calls the dispatcher without a link or a ledger. GoogleTest builds a new fixture for each test,
// so data and recorded calls do not leak from one test to the next, only between dispatches inside
// one.
class DispatchTest : public ::testing::Test {
  protected:
    // Must stay declared before `data`: members are initialised in declaration order, and the
    // reference is bound by dereferencing this pointer.
    std::unique_ptr<ControllerData> owned = std::make_unique<ControllerData>();
    ControllerData& data = *owned;
    // Clearing the record leaves the on_call hook in place; RunUpload depends on that, as its hook
    // has to survive many dispatches.
    fakes::RecordingActions actions;

    // Dispatches the payload and returns the calls it made.
    Calls Dispatch(const std::vector<uint8_t>& payload) {
        // Only the record is emptied. `data` keeps what earlier payloads stored, which is what
        // lets the handshake test go step by step.
        actions.Clear();
        // The view's size is a uint8_t, so a payload must stay within 255 bytes. The longest one
        // built here is a REGION_INFO with 25 numbers, 85 bytes.
        DispatchResponse({payload.data(), static_cast<uint8_t>(payload.size())}, data, actions);
        return actions.calls;
    }

    // Feeds a whole frame through the frame assembler and dispatches what it accepted.
    Calls DispatchFrame(FrameAssembler& assembler, const std::vector<uint8_t>& frame) {
        // Overwritten on each byte, so what counts is the result for the last one: the frame has
        // to be completed by its final byte.
        bool accepted = false;
        for (uint8_t byte : frame) {
            accepted = assembler.Push(byte);
        }
        // EXPECT and not ASSERT, because the fatal GoogleTest macros can be used only in functions
        // that return void.
        EXPECT_TRUE(accepted);
        actions.Clear();
        DispatchResponse(assembler.Payload(), data, actions);
        return actions.calls;
    }
};

// The arguments are fixed to continent 0, region 3 and target 1. A test that compares against this
// list has to bring the selection to those values first.
const Calls kRefreshAfterDownloadCalls = {
    "ShowGpsPosition(0,3)",        "FillSatelliteLists(0,3)", "ShowTargetPanel(1,0,3)",
    "ShowSatelliteForEdit(1)",     "ShowLnbSettings()",       "ShowAntennaInformation()",
    "ShowContinentAndRegion()",    "ShowAntennaParameters()", "ShowAdminRegionCombos(0,3)",
    "FillAdminSatelliteList(0,3)", "SelectAdminSatellite(1)", "ShowRegionSatellite()"};

// `a` is taken by value, so appending to it leaves a shared constant passed in untouched.
Calls Concat(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// --- Connect handshake -------------------------------------------------------------------

TEST_F(DispatchTest, HandshakeChainsToStatusPolling) {
    // Set by hand so that the last step can show the end of the download clearing it.
    data.busy = true;
    // Each step has the same shape: stop the timer of the answered code, send the next request,
    // start the timer that bounds the wait for it. Timer numbers equal the request codes.
    EXPECT_EQ(Dispatch({CONNECT, 2}), (Calls{"KillTimer(1)", "DrawConnectIndicator(2)",
                                             "SendCommand(2)", "SetTimer(2,1000)"}));
    EXPECT_EQ(Dispatch(Bytes(ANTENNA_INFO).U8(2).U8(3).v),
              (Calls{"KillTimer(2)", "SendCommand(3)", "SetTimer(3,1000)"}));
    // Two satellites and target 1 in region (0, 3): this decides how many SATELLITE_INFO answers
    // follow and makes the final refresh match the shared call list.
    EXPECT_EQ(Dispatch(RegionInfo(0, 3, 4, {11, 12}, 1)),
              (Calls{"KillTimer(3)", "SendCommand(4)", "SetTimer(4,1000)"}));
    EXPECT_EQ(data.transfer.download_cursor, 0u);
    EXPECT_EQ(data.default_data.satellite_count, 2);
    EXPECT_EQ(data.selection.target_index, 1);

    // Index 0 of 2, so the same code is requested again. The repeat waits 2000 ms, while the first
    // request, sent from the REGION_INFO answer, waits 1000.
    EXPECT_EQ(Dispatch(SatelliteInfo(0, 11)),
              (Calls{"KillTimer(4)", "SendCommand(4)", "SetTimer(4,2000)"}));
    EXPECT_TRUE(data.busy);
    // The second of two satellites ends the download: all views are refreshed first, then the
    // first STATUS request goes out and its timer starts.
    EXPECT_EQ(Dispatch(SatelliteInfo(1, 12)),
              Concat(Concat({"KillTimer(4)"}, kRefreshAfterDownloadCalls),
                     {"SendCommand(14)", "SetTimer(14,1000)"}));
    EXPECT_FALSE(data.busy);
    EXPECT_EQ(data.WorkingSatellites[0].number, 11);
    EXPECT_EQ(data.WorkingSatellites[1].number, 12);
}

// State 1 is the single special value: indicator 1, setup mode on, busy cleared. The other states
// tried draw indicator 2 and leave busy set, and the handshake goes on to ANTENNA_INFO in each
// case.
TEST_F(DispatchTest, ConnectStateOneMeansSetupModeAndRedIndicator) {
    struct Case {
        uint8_t state;
        int indicator;
        bool setup_mode;
        bool busy;
    };
    for (const Case& c : {Case{1, 1, true, false}, Case{0, 2, false, true}, Case{2, 2, false, true},
                          Case{6, 2, false, true}}) {
        SCOPED_TRACE(c.state);
        // Both flags are put back each round, since the state 1 case changes both and would colour
        // the cases after it.
        data.busy = true;
        data.acu_status.setup_mode = false;
        const Calls calls = Dispatch({CONNECT, c.state});
        // Element 0 is the KillTimer call, so the indicator is the second entry.
        EXPECT_EQ(calls[1], "DrawConnectIndicator(" + std::to_string(c.indicator) + ")");
        EXPECT_EQ(calls.back(), "SetTimer(2,1000)");
        EXPECT_EQ(data.acu_status.antenna_state, c.state);
        EXPECT_EQ(data.acu_status.setup_mode, c.setup_mode);
        EXPECT_EQ(data.busy, c.busy);
    }
}

// Versions and supply voltages share one encoding, hundredths in a U16: 219 is version 2.19, 2400
// is 24.0 V.
TEST_F(DispatchTest, AntennaInfoLayout) {
    Bytes b(ANTENNA_INFO);
    b.U8(2).U8(3).U8(1).Text("TV-60 GYRO", 20).Text("SN0012345678", 12);
    b.U16(219).U16(305).U16(1001).U16(2400).U16(1210).U16(1330).U8(1).U8(0);
    // 1 code byte, 3 kind and model bytes, 20 + 12 of text, six U16 values and 2 flags make 50.
    // This guards the builder itself before any field is judged.
    ASSERT_EQ(b.v.size(), 50u);
    Dispatch(b.v);
    const AntennaInfo& info = data.antenna_info;
    EXPECT_EQ(info.kind, 2);
    EXPECT_EQ(info.model_code, 3);
    EXPECT_EQ(info.variant_code, 1);
    // The explicit length keeps the padding spaces in the comparison and does not depend on a
    // terminator in the array.
    EXPECT_EQ(std::string(info.model_name.data(), 20), "TV-60 GYRO          ");
    EXPECT_EQ(std::string(info.serial_number.data(), 12), "SN0012345678");
    EXPECT_DOUBLE_EQ(info.antenna_software_version, 2.19);
    EXPECT_DOUBLE_EQ(info.acu_software_version, 3.05);
    EXPECT_DOUBLE_EQ(info.library_version, 10.01);
    EXPECT_DOUBLE_EQ(info.antenna_power, 24.0);
    EXPECT_DOUBLE_EQ(info.acu_power, 12.1);
    // The receiver values arrive with the antenna information but belong to acu_status, the same
    // fields a STATUS answer refreshes later.
    EXPECT_DOUBLE_EQ(data.acu_status.receiver_voltage, 13.3);
    EXPECT_EQ(data.acu_status.receiver_18v, 1);
    EXPECT_EQ(data.acu_status.receiver_22khz, 0);
}

// The selection and the region count of the continent are taken from the answer as well, not just
// the region's record.
TEST_F(DispatchTest, RegionInfoLayout) {
    const std::vector<uint8_t> payload = RegionInfo(2, 7, 9, {5, 6, 7}, 2);
    // 60 fixed bytes plus 3 satellite numbers.
    ASSERT_EQ(payload.size(), 63u);
    Dispatch(payload);
    EXPECT_EQ(data.selection.continent, 2);
    EXPECT_EQ(data.selection.region, 7);
    EXPECT_EQ(data.default_data.regions_per_continent[2], 9);
    const RegionRecord& r = data.Region(2, 7);
    EXPECT_EQ(std::string(r.name.data(), 12), "NORTH EUROPE");
    EXPECT_EQ(r.satellite_count, 3);
    EXPECT_EQ(r.target_index, 2);
    EXPECT_EQ(r.satellite_numbers[2], 7u);
    EXPECT_EQ(r.lnb_type, 1);
    EXPECT_EQ(r.single_lo, 9750u);
    EXPECT_EQ(r.universal_high_lo, 10600u);
    EXPECT_EQ(r.diseqc_mode, 2);
    // 125 hundredths; the checks on sets 1 and 2 below each pick another column, so a wrong stride
    // between the sets would be noticed.
    EXPECT_DOUBLE_EQ(r.parameter_sets[0].tracking_scale, 1.25);
    EXPECT_EQ(r.parameter_sets[1].detect_level_threshold, 500u);
    EXPECT_EQ(r.parameter_sets[2].tracking_level_threshold, 800u);
    EXPECT_DOUBLE_EQ(r.el_adjust, 1.5);
    EXPECT_DOUBLE_EQ(r.skew_adjust, -2.25);
    EXPECT_EQ(r.signal_lost_time, 30u);
    EXPECT_EQ(r.antenna_break_time, 40u);
    EXPECT_DOUBLE_EQ(r.longitude, 127.5);
    EXPECT_EQ(r.longitude_hemisphere, 'E');
    EXPECT_DOUBLE_EQ(r.latitude, 37.55);
    EXPECT_EQ(r.latitude_hemisphere, 'N');
}

// The count has to be above index 3, otherwise the record would be stored at index 0.
TEST_F(DispatchTest, SatelliteInfoLayout) {
    data.default_data.satellite_count = 4;
    Dispatch(SatelliteInfo(3, 42));
    const SatelliteRecord& s = data.WorkingSatellites[3];
    EXPECT_EQ(s.number, 42);
    // STREQ reads up to a terminator, so this also requires a zero right behind the ten characters
    // in the name array.
    EXPECT_STREQ(s.name.data(), "ASTRA 1   ");
    EXPECT_DOUBLE_EQ(s.longitude, 19.2);
    EXPECT_EQ(s.hemisphere, 'E');
    EXPECT_EQ(s.transponders[kVerticalLow].frequency, 1000u);
    EXPECT_EQ(s.transponders[kVerticalLow].nid, 1002u);
    EXPECT_EQ(s.transponders[kHorizontalHigh].symbol_rate, 1010u);
    EXPECT_EQ(s.verification, 1);
    EXPECT_EQ(s.polarisation, 2);
    EXPECT_EQ(s.tone, 0);
}

// A REGION_INFO without satellites keeps the old list, still asks for index 0, and its answer
// (stored at 0) ends the download.
TEST_F(DispatchTest, RegionWithoutSatellitesStillRequestsIndexZero) {
    // Old numbers are planted first: afterwards the count is 0, yet entry 1 still reads 8.
    data.Region(0, 3).satellite_numbers = {9, 8};
    EXPECT_EQ(Dispatch(RegionInfo(0, 3, 4, {}, 0)).back(), "SetTimer(4,1000)");
    EXPECT_EQ(data.Region(0, 3).satellite_count, 0);
    EXPECT_EQ(data.Region(0, 3).satellite_numbers[1], 8u);
    // Index 0 is not below a count of 0, but an index beyond the count is stored at 0 too, so the
    // record lands in the same place.
    const Calls calls = Dispatch(SatelliteInfo(0, 77));
    EXPECT_EQ(calls.back(), "SetTimer(14,1000)");
    EXPECT_EQ(data.WorkingSatellites[0].number, 77);
}

// --- Table bounds ------------------------------------------------------------------------

// Not stored, and the handshake cannot go on: it ends as when the answer never came, the wait
// cursor gone; the start-up handshake with the poll and the box.
TEST_F(DispatchTest, RegionOutsideTheTableIsNotStored) {
    for (bool startup : {false, true}) {
        // The first values outside each range: continents run from 0 to 5 and regions from 0 to
        // 99. 255 covers the largest byte.
        for (auto [continent, region] : {std::pair{6, 0}, std::pair{255, 0}, std::pair{0, 100}}) {
            // Folds the case into one number: 100100 means start-up handshake, continent 0, region
            // 100.
            SCOPED_TRACE(continent * 1000 + region + (startup ? 100000 : 0));
            // Distinct values that the payload does not carry, so any partial store before the
            // range check would show below.
            data.selection = {1, 2, 3};
            data.default_data.satellite_count = 5;
            data.busy = true;
            // Has to be set again for each case, because every pass ends with the exchange at
            // None.
            data.transfer.exchange = Exchange::Handshake;
            data.transfer.startup_handshake = startup;
            const Calls calls = Dispatch(RegionInfo(continent, region, 4, {1, 2}, 0));
            if (startup) {
                // Protects the iterator arithmetic below, which needs at least three entries, and
                // shows that more happens than the timer stop and the closing three calls.
                ASSERT_GT(calls.size(), 3u);
                EXPECT_EQ(calls.front(), "KillTimer(3)");
                EXPECT_EQ(std::vector(calls.end() - 3, calls.end()),
                          (Calls{"SendCommand(14)", "SetTimer(14,1000)",
                                 "ShowMessage(E:  The unit did not send all its data !!! \r\n "
                                 "Disconnect and Connect to get it again. )"}));
            } else {
                // Outside start-up the handshake ends quietly: its timer is stopped, with no poll
                // request and no box.
                EXPECT_EQ(calls, (Calls{"KillTimer(3)"}));
            }
            EXPECT_FALSE(data.busy);
            EXPECT_EQ(data.transfer.exchange, Exchange::None);
            EXPECT_EQ(data.selection.continent, 1);
            EXPECT_EQ(data.selection.region, 2);
            EXPECT_EQ(data.selection.target_index, 3);
            EXPECT_EQ(data.default_data.satellite_count, 5);
        }
    }
}

TEST_F(DispatchTest, RegionCountsAndIndicesAreKeptInsideTheTables) {
    // 25 numbers are more than a region's table of 20 holds.
    std::vector<uint8_t> numbers;
    for (int n = 1; n <= 25; ++n) {
        numbers.push_back(static_cast<uint8_t>(n));
    }
    // Continent 5, region 99 is the last valid record, so the limits are tried where an overrun
    // would leave the whole table.
    Dispatch(RegionInfo(5, 99, 150, numbers, 25));
    const RegionRecord& r = data.Region(5, 99);
    EXPECT_EQ(r.satellite_count, kRegionSatellites);
    EXPECT_EQ(r.satellite_numbers[19], 20u);
    // The fields after the list are where the frame's own count put them.
    EXPECT_EQ(r.universal_high_lo, 10600u);
    EXPECT_EQ(r.latitude_hemisphere, 'N');
    EXPECT_EQ(data.default_data.regions_per_continent[5], kRegionsPerContinent);
    // Counts are cut to the table size, but an index out of range becomes 0 and not the last
    // entry: target 25 gives 0, not 19.
    EXPECT_EQ(r.target_index, 0);
    EXPECT_EQ(data.selection.target_index, 0);
    EXPECT_EQ(data.default_data.satellite_count, kRegionSatellites);
}

// Two limits apply: the region's count and the size of the working table. With count 200, index 20
// is below the count but outside the table, so checking the count alone would write past the end.
TEST_F(DispatchTest, SatelliteIndexBeyondTheRegionIsStoredAtZero) {
    struct Case {
        int satellite_count;
        int index;
    };
    // Count 200 stands for a .sif load that set the count to its library's size.
    for (const Case& c : {Case{3, 3}, Case{3, 19}, Case{200, 20}, Case{200, 255}}) {
        SCOPED_TRACE(c.index);
        // Emptied each round; otherwise the 99 stored by the case before would satisfy the check.
        data.WorkingSatellites = {};
        data.default_data.satellite_count = static_cast<uint8_t>(c.satellite_count);
        Dispatch(SatelliteInfo(c.index, 99));
        EXPECT_EQ(data.WorkingSatellites[0].number, 99);
    }
}

TEST_F(DispatchTest, StatusTargetBeyondTheWorkingTableCountsAsZero) {
    // 20 is the first index outside the working table, 19 the last one inside.
    Dispatch(Status(20, 3));
    EXPECT_EQ(data.selection.target_index, 0);
    Dispatch(Status(19, 3));
    EXPECT_EQ(data.selection.target_index, 19);
}

// --- Status and antenna commands ---------------------------------------------------------

TEST_F(DispatchTest, StatusStoresIntoTheCurrentRegionAndRedraws) {
    // A selection other than (0, 0) shows that the position goes to the selected region; the last
    // check makes sure that region (0, 0) was left alone.
    data.selection = {2, 7, 0};
    // State 3 has to clear this.
    data.acu_status.setup_mode = true;
    EXPECT_EQ(Dispatch(Status(4, 3)),
              (Calls{"ShowTargetPanel(4,2,7)", "DrawStatusIndicators(3)", "DrawGpsLinkLamps(1)",
                     "ShowGpsPosition(2,7)", "ShowCurrentPosition()", "RecordStatus()"}));
    const AcuStatus& st = data.acu_status;
    EXPECT_FALSE(st.setup_mode);
    EXPECT_EQ(data.selection.target_index, 4);
    EXPECT_EQ(st.signal_level, 812u);
    EXPECT_DOUBLE_EQ(st.receiver_voltage, 13.2);
    EXPECT_EQ(st.receiver_18v, 1);
    EXPECT_DOUBLE_EQ(st.elevation, 45.12);
    EXPECT_DOUBLE_EQ(st.skew, -3.0);
    const RegionRecord& r = data.Region(2, 7);
    EXPECT_DOUBLE_EQ(r.longitude, 127.5);
    EXPECT_EQ(r.longitude_hemisphere, 'E');
    EXPECT_DOUBLE_EQ(r.latitude, 37.55);
    EXPECT_EQ(r.latitude_hemisphere, 'N');
    EXPECT_EQ(data.Region(0, 0).longitude, 0);
}

// Only '+' means positive; any other sign byte tried, even 0 or 'X', makes the value negative.
TEST_F(DispatchTest, StatusSignByte) {
    struct Case {
        char sign;
        int magnitude;
        double azimuth;
    };
    for (const Case& c : {Case{'+', 9000, 90.0}, Case{'-', 9000, -90.0}, Case{'X', 9000, -90.0},
                          Case{0, 9000, -90.0}, Case{'-', 0, 0.0}}) {
        SCOPED_TRACE(c.sign);
        Dispatch(Status(0, 3, c.sign, c.magnitude));
        EXPECT_DOUBLE_EQ(data.acu_status.azimuth, c.azimuth);
        // A '-' with magnitude 0 must give plain zero. EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as
        // equal, so the sign bit is looked at separately, and only where zero is expected.
        EXPECT_FALSE(std::signbit(data.acu_status.azimuth) && c.azimuth == 0);
    }
}

TEST_F(DispatchTest, ShortStatusAfterLongFrameReadsZeros) {
    FrameAssembler assembler;
    // 61 bytes with nonzero values throughout the tail, sent through the same assembler, so
    // leftovers would be there to be picked up by the short frame.
    std::vector<uint8_t> region = RegionInfo(0, 0, 1, {1}, 0);
    DispatchFrame(assembler, EncodeFrame(region));
    // Only target and state are present; each field beyond the three bytes has to read as 0.
    DispatchFrame(assembler, EncodeFrame(std::vector<uint8_t>{STATUS, 2, 5}));
    EXPECT_EQ(data.acu_status.antenna_state, 5);
    EXPECT_EQ(data.acu_status.signal_level, 0u);
    EXPECT_EQ(data.acu_status.azimuth, 0);
    // The REGION_INFO had put 'E' and 37.55 here. The short STATUS overwrites them with zeros, so
    // missing fields are stored and not skipped.
    EXPECT_EQ(data.Region(0, 0).longitude_hemisphere, 0);
    EXPECT_EQ(data.Region(0, 0).latitude, 0);
}

TEST_F(DispatchTest, SetupModeWorkedExample) {
    FrameAssembler assembler;
    data.acu_status.setup_mode = false;
    // 0x02 and 0x03 frame the message, 0x0B is the payload length of 11 and 0x10 the code, 16.
    // After state 6 come +0x2328 = 9000 (90.00), -0x0064 = 100 (-1.00) and +0. The check byte 0x53
    // is the low byte of 0x153, the sum of the length and the payload.
    EXPECT_EQ(DispatchFrame(assembler, {0x02, 0x0B, 0x10, 0x06, 0x2B, 0x23, 0x28, 0x2D, 0x00, 0x64,
                                        0x2B, 0x00, 0x00, 0x53, 0x03}),
              (Calls{"KillTimer(16)", "DrawStatusIndicators(6)", "ShowCurrentPosition()"}));
    EXPECT_TRUE(data.acu_status.setup_mode);
    EXPECT_EQ(data.acu_status.antenna_state, 6);
    EXPECT_DOUBLE_EQ(data.acu_status.azimuth, 90.0);
    EXPECT_DOUBLE_EQ(data.acu_status.elevation, -1.0);
    EXPECT_DOUBLE_EQ(data.acu_status.skew, 0.0);
}

TEST_F(DispatchTest, RestartAndTargetChangeResumePolling) {
    // Leaves setup mode and starts timer 14 for the STATUS poll; the handler itself sends no
    // request.
    for (uint8_t code : {ANTENNA_RESTART, TARGET_CHANGE}) {
        data.acu_status.setup_mode = true;
        EXPECT_EQ(Dispatch({code}),
                  (Calls{"KillTimer(" + std::to_string(code) + ")", "SetTimer(14,1000)"}));
        EXPECT_FALSE(data.acu_status.setup_mode);
    }
}

TEST_F(DispatchTest, MoveAnswersOnlyStopTheirTimer) {
    // Walks the codes by counting, so the move codes have to stay consecutive from
    // MOVE_TO_POSITION to MOVE_SKEW. The extra payload bytes must have no effect.
    for (uint8_t code = MOVE_TO_POSITION; code <= MOVE_SKEW; ++code) {
        EXPECT_EQ(Dispatch({code, 1, 2, 3}), (Calls{"KillTimer(" + std::to_string(code) + ")"}));
    }
}

TEST_F(DispatchTest, CompletionMessages) {
    const std::vector<std::pair<uint8_t, std::string>> cases = {
        {EDIT_SATELLITE, "ShowMessage(E:  Edit Satellite Information Complete !!! )"},
        {SET_LOCAL_FREQUENCY, "ShowMessage(E:  Set Local Frequency Complete !!! )"},
        {SET_DISEQC, "ShowMessage(E:  Set DiSEqc USE Complete !!! )"},
        {SET_ANTENNA_PARAMETERS, "ShowMessage(E:  Set Antenna Parameter Complete !!! )"},
    };
    // The order is part of the check: the timer bounding the request is stopped before the box is
    // shown.
    for (const auto& [code, message] : cases) {
        EXPECT_EQ(Dispatch({code}), (Calls{"KillTimer(" + std::to_string(code) + ")", message}));
    }
}

TEST_F(DispatchTest, UnknownCodesAreIgnored) {
    // 0 and 5 are gaps in the code table, 43 is the first code after LCD_READ_5, and 255 the
    // largest byte.
    for (uint8_t code : std::initializer_list<uint8_t>{0, 5, 43, 255}) {
        data.busy = true;
        EXPECT_EQ(Dispatch({code, 1, 1, 1}), Calls{}) << int{code};
        EXPECT_TRUE(data.busy);
    }
}

// --- Diagnosis ---------------------------------------------------------------------------

TEST_F(DispatchTest, DiagnosisStartClearsTheWord) {
    // Ten items of two bits each fill 20 bits, so this is every lamp at its highest value.
    data.DiagnosisWord = 0xFFFFF;
    EXPECT_EQ(Dispatch({DIAGNOSIS_START}), (Calls{"KillTimer(21)"}));
    EXPECT_EQ(data.DiagnosisWord, 0u);
}

// Item n has two bits at shift 20 - 2n: item 1 at 18, item 3 at 14, item 10 at 0. 01 is testing,
// 10 passed, 11 failed. A result replaces both bits, while an item report only ORs 01 in, which
// turns a passed 10 into 11.
TEST_F(DispatchTest, DiagnosisItemsAndResults) {
    struct Case {
        uint32_t before;
        std::vector<uint8_t> payload;
        uint32_t after;
    };
    const std::vector<Case> cases = {
        {0, {DIAGNOSIS_RESULT, 1, 'P'}, 0b10u << 18},     // item 1 passed
        {0xFFFFF, {DIAGNOSIS_RESULT, 1, 'P'}, 0xBFFFF},   // items 2..10 untouched
        {0, {DIAGNOSIS_RESULT, 10, 'F'}, 0b11},           // anything but 'P' fails
        {0, {DIAGNOSIS_RESULT, 3}, 0b11u << 14},          // short frame: byte 2 reads 0
        {0, {DIAGNOSIS_ITEM, 1}, 0b01u << 18},            // testing
        {0b10u << 18, {DIAGNOSIS_ITEM, 1}, 0b11u << 18},  // a passed item ORs to 11
        {0x12345, {DIAGNOSIS_ITEM, 0}, 0x12345},          // no such item
        {0x12345, {DIAGNOSIS_ITEM, 12}, 0x12345},
        {0x12345, {DIAGNOSIS_RESULT, 11, 'P'}, 0x12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.payload));
        data.DiagnosisWord = c.before;
        const Calls calls = Dispatch(c.payload);
        EXPECT_EQ(data.DiagnosisWord, c.after);
        // One redraw in every case, also when the number names no item and the word stays as it
        // was.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].rfind("DrawDiagnosisLamps(", 0), 0u);
    }
}

TEST_F(DispatchTest, DiagnosisItemElevenStopsTheDiagnosis) {
    // Item 11 is the end mark and not an eleventh lamp: it sends DIAGNOSIS_STOP and leaves the
    // word alone. A DIAGNOSIS_RESULT for 11, in the table above, only redraws.
    EXPECT_EQ(Dispatch({DIAGNOSIS_ITEM, 11}),
              (Calls{"SendCommand(24)", "SetTimer(24,2000)", "DrawDiagnosisLamps(0x00000)"}));
}

// Model 1 or variant 1 alone is enough to drop item 7. Dropped means no bit changed and no redraw
// either.
TEST_F(DispatchTest, SkewItemIgnoredForModelOrVariantOne) {
    struct Case {
        uint8_t model;
        uint8_t variant;
        bool skipped;
    };
    for (const Case& c : {Case{1, 0, true}, Case{0, 1, true}, Case{2, 2, false}}) {
        SCOPED_TRACE(c.model * 10 + c.variant);
        data.antenna_info.model_code = c.model;
        data.antenna_info.variant_code = c.variant;
        data.DiagnosisWord = 0;
        const Calls item = Dispatch({DIAGNOSIS_ITEM, 7});
        const Calls result = Dispatch({DIAGNOSIS_RESULT, 7, 'P'});
        EXPECT_EQ(item.empty(), c.skipped);
        EXPECT_EQ(result.empty(), c.skipped);
        // Item 7 sits at shift 20 - 14 = 6. The item report set 01 there first, and the result
        // replaced it with 10.
        EXPECT_EQ(data.DiagnosisWord, c.skipped ? 0u : 0b10u << 6);
        // Other items are reported as usual.
        Dispatch({DIAGNOSIS_RESULT, 6, 'P'});
        EXPECT_NE(data.DiagnosisWord & (0b11u << 8), 0u);
    }
}

TEST_F(DispatchTest, DiagnosisStopResetsTheButton) {
    data.diagnosis_button_state = 0;
    data.acu_status.antenna_state = 3;
    // The indicators are drawn for state 6, but the stored antenna state stays 3: the redraw does
    // not go through acu_status.
    EXPECT_EQ(Dispatch({DIAGNOSIS_STOP}),
              (Calls{"KillTimer(24)", "SetDiagnosisButtonText(Diagnosis Start)",
                     "DrawStatusIndicators(6)"}));
    EXPECT_EQ(data.diagnosis_button_state, 1);
    EXPECT_EQ(data.acu_status.antenna_state, 3);
}

// --- Default data uploads ----------------------------------------------------------------

class UploadTest : public DispatchTest {
  protected:
    // Answers every region and satellite request as it is sent, until the upload sends
    // `endCode`. Returns the (continent, region) of each region request, in order.
    std::vector<std::pair<int, int>> RunUpload(uint8_t beginCode, uint8_t regionCode,
                                               uint8_t satelliteCode, uint8_t endCode) {
        // Filled by the hook at the moment a region request is sent. The upload cursors have to be
        // read then, because the next answer moves them on.
        std::vector<std::pair<int, int>> regions;
        std::vector<uint8_t> pending;
        // The hook only notes what was sent. Answers are dispatched from the loop below, so no
        // handler is entered again from inside another one.
        actions.on_call = [&](const std::string& call) {
            if (call == "SendCommand(" + std::to_string(regionCode) + ")") {
                regions.emplace_back(data.transfer.upload_continent, data.transfer.upload_region);
            }
            if (call.rfind("SendCommand(", 0) == 0) {
                // "SendCommand(" has 12 characters, and stoi stops at the closing bracket.
                pending.push_back(static_cast<uint8_t>(std::stoi(call.substr(12))));
            }
        };
        Dispatch({beginCode});
        // The limit of 1000 answers turns an upload that does not end into a failed check instead
        // of a hang.
        for (int guard = 0; guard < 1000 && !pending.empty() && pending.back() != endCode;
             ++guard) {
            const uint8_t code = pending.back();
            // Emptied before the next dispatch, so that `pending` holds only what this answer
            // triggers.
            pending.clear();
            EXPECT_TRUE(code == regionCode || code == satelliteCode) << int{code};
            if (code == satelliteCode) {
                // Read before the dispatch, as handling the answer advances the satellite cursor.
                satellites_sent.push_back(data.transfer.upload_satellite);
            }
            Dispatch({code});
        }
        // Fails as well when the upload stalled (nothing pending) or ran into the limit. The end
        // command is left unanswered, so the test can dispatch its answer and check that step
        // alone.
        EXPECT_EQ(pending, std::vector<uint8_t>{endCode});
        // The hook captures local variables by reference and must be gone before they are.
        actions.on_call = nullptr;
        return regions;
    }

    // Collected over every RunUpload of a test; it is not emptied between runs.
    std::vector<uint32_t> satellites_sent;
};

using Regions = std::vector<std::pair<int, int>>;

TEST_F(UploadTest, LoadAllContinentsSendsRegionZeroOfEmptyContinents) {
    data.default_data.file_mode = 12;
    // Continents 1 to 4 have no regions, yet each still sends its region 0.
    data.default_data.regions_per_continent = {2, 0, 0, 0, 0, 1};
    data.default_data.satellite_count = 3;
    // 7 region requests plus 3 satellites, so the last satellite answer reaches exactly 100
    // percent.
    data.transfer.progress_total = 10;
    EXPECT_EQ(RunUpload(DATA_LOAD_BEGIN, DATA_LOAD_REGION, DATA_LOAD_SATELLITE, DATA_LOAD_END),
              (Regions{{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    EXPECT_EQ(satellites_sent, (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(data.transfer.progress_count, 10u);
    // Dispatch empties the record each time, so these are the calls of the last satellite answer
    // alone.
    EXPECT_EQ(actions.calls,
              (Calls{"KillTimer(8)", "SetProgressPosition(Update,10)",
                     "SetProgressText(Update,100)", "SendCommand(9)", "SetTimer(9,2000)"}));

    data.connect_retry_count = 4;
    // The end of a load starts timer 1, the CONNECT timer, with a fresh retry count and busy still
    // set. The end of an update, further down, clears busy instead.
    EXPECT_EQ(Dispatch({DATA_LOAD_END}),
              (Calls{"KillTimer(9)", "CloseProgressWindow(Update)", "SetTimer(1,1000)"}));
    EXPECT_EQ(data.connect_retry_count, 0);
    EXPECT_TRUE(data.busy);
}

TEST_F(UploadTest, LoadBeginStartsWhereTheFileModeSays) {
    struct Case {
        uint8_t file_mode;
        uint8_t region_or_count;
        Regions regions;
    };
    // Modes 0 to 5 send one region of that continent, with region_or_count as its index. From 6 on
    // the mode minus 6 is a continent sent whole: 8 gives continent 2, 11 gives 5. In the third
    // case region 7 is sent although continent 3 is listed with only one region.
    const std::vector<Case> cases = {
        {8, 3, {{2, 0}, {2, 1}, {2, 2}}},  // all regions of continent 2 (three loaded)
        {11, 1, {{5, 0}}},
        {3, 7, {{3, 7}}},  // one region
        {0, 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file_mode);
        data.default_data.file_mode = c.file_mode;
        data.default_data.region_or_count = c.region_or_count;
        data.default_data.regions_per_continent = {1, 1, 3, 1, 1, 1};
        data.default_data.satellite_count = 1;
        EXPECT_EQ(RunUpload(DATA_LOAD_BEGIN, DATA_LOAD_REGION, DATA_LOAD_SATELLITE, DATA_LOAD_END),
                  c.regions);
    }
}

TEST_F(UploadTest, LoadBeginCallSequence) {
    data.default_data.file_mode = 12;
    EXPECT_EQ(Dispatch({DATA_LOAD_BEGIN}),
              (Calls{"KillTimer(6)", "SendCommand(7)", "SetTimer(7,2000)"}));
}

TEST_F(UploadTest, UpdateAlwaysStartsAtContinentZero) {
    data.default_data.file_mode = 9;  // one continent: continent 0's regions for this upload
    // Continent 3, which mode 9 would select for a load, gets five regions, so starting there
    // would give a clearly different list from continent 0's two.
    data.default_data.regions_per_continent = {2, 0, 0, 5, 0, 0};
    data.default_data.satellite_count = 2;
    // Leftover values as from an earlier upload; the begin answer has to reset the cursors before
    // the first region request.
    data.transfer = {0, 3, 4, 0, 0, 4};
    data.busy = true;
    EXPECT_EQ(
        RunUpload(DATA_UPDATE_BEGIN, DATA_UPDATE_REGION, DATA_UPDATE_SATELLITE, DATA_UPDATE_END),
        (Regions{{0, 0}, {0, 1}}));
    EXPECT_EQ(actions.calls.back(), "SetTimer(13,2000)");
    EXPECT_EQ(Dispatch({DATA_UPDATE_END}), (Calls{"KillTimer(13)", "CloseProgressWindow(Update)"}));
    EXPECT_FALSE(data.busy);
}

TEST_F(UploadTest, RegionAnswerAdvancesTheProgressText) {
    // A single region, so its answer goes straight on to the satellites. One of three steps done
    // gives 33.
    data.default_data.file_mode = 0;
    data.transfer.progress_total = 3;
    EXPECT_EQ(Dispatch({DATA_UPDATE_REGION}),
              (Calls{"KillTimer(11)", "SetProgressPosition(Update,1)", "SetProgressText(Update,33)",
                     "SendCommand(12)", "SetTimer(12,2000)"}));
}

TEST_F(UploadTest, AllContinentsWalkAlreadyPastTheLastContinentSendsNothing) {
    data.default_data.file_mode = 12;
    // Continents end at 5. The step is still counted in the progress, but no request goes out and
    // no timer starts.
    data.transfer.upload_continent = 6;
    data.transfer.progress_total = 1;
    EXPECT_EQ(Dispatch({DATA_LOAD_REGION}), (Calls{"KillTimer(7)", "SetProgressPosition(Update,1)",
                                                   "SetProgressText(Update,100)"}));
}

// A count above the total is held at 100 (12 of 8 would be 150), and a total of 0 gives "0"
// without dividing. 50000000 * 100 is 5000000000, more than 32 bits hold, so the product needs a
// wider type.
TEST(ProgressPercentText, WholePercentWithIntegerDivision) {
    struct Case {
        uint32_t count;
        uint32_t total;
        const char* text;
    };
    for (const Case& c : {Case{1, 3, "33"}, Case{2, 3, "66"}, Case{3, 3, "100"}, Case{12, 8, "100"},
                          Case{0, 0, "0"}, Case{5, 0, "0"}, Case{50000000, 50000000, "100"}}) {
        EXPECT_EQ(ProgressPercentText(c.count, c.total), c.text) << c.count << "/" << c.total;
    }
}

// --- Factory setting ---------------------------------------------------------------------

TEST_F(DispatchTest, FactorySettingProgress) {
    // Timer 31 waits 10 s for each next report of the unit.
    EXPECT_EQ(
        Dispatch({FACTORY_SETTING, 0x00, 0x03}),
        (Calls{"KillTimer(30)", "SetProgressRange(Load,3)", "SetProgressPosition(Load,0)",
               "ShowLoadProgressAsCurrentPage()", "EnableMainWindow(0)", "SetTimer(31,10000)"}));
    EXPECT_TRUE(data.busy);
    // The total is a U16, high byte first, in payload bytes 1 and 2.
    EXPECT_EQ(data.transfer.progress_total, 3u);
    // Each report starts timer 31 anew, so the 10 s limit applies to the gap between reports and
    // not to the whole factory setting.
    EXPECT_EQ(
        Dispatch({FACTORY_PROGRESS, 0x00, 0x01}),
        (Calls{"SetProgressPosition(Load,1)", "SetProgressText(Load,33)", "SetTimer(31,10000)"}));
    EXPECT_EQ(data.transfer.progress_count, 1u);
    EXPECT_EQ(Dispatch({FACTORY_DONE}), (Calls{"KillTimer(31)", "CloseProgressWindow(Load)"}));
    // With busy cleared, a late progress report still moves the bar but leaves timer 31 alone.
    EXPECT_FALSE(data.busy);
    // A report after the end starts no new wait.
    EXPECT_EQ(Dispatch({FACTORY_PROGRESS, 0x00, 0x02}),
              (Calls{"SetProgressPosition(Load,2)", "SetProgressText(Load,66)"}));
}

TEST_F(DispatchTest, FactoryProgressWithoutTotalShowsZero) {
    // A total of 0 must not lead to a division; element 1 of the next answer's calls is the
    // percent text.
    Dispatch({FACTORY_SETTING, 0, 0});
    EXPECT_EQ(Dispatch({FACTORY_PROGRESS, 0, 7})[1], "SetProgressText(Load,0)");
}

// --- LCD texts ---------------------------------------------------------------------------

TEST_F(DispatchTest, LcdWriteChain) {
    data.busy = true;
    // Relies on consecutive codes: each answer requests its own code plus one. Busy has to hold
    // through the whole chain and falls only with the fifth answer.
    for (uint8_t code = LCD_WRITE_1; code <= LCD_WRITE_4; ++code) {
        const std::string next = std::to_string(code + 1);
        EXPECT_EQ(Dispatch({code}),
                  (Calls{"KillTimer(" + std::to_string(code) + ")", "SendCommand(" + next + ")",
                         "SetTimer(" + next + ",2000)"}));
        EXPECT_TRUE(data.busy);
    }
    EXPECT_EQ(Dispatch({LCD_WRITE_5}),
              (Calls{"KillTimer(37)", "ShowMessage(P:  LCD display data write complete !!! )"}));
    EXPECT_FALSE(data.busy);
}

TEST_F(DispatchTest, LcdReadChainStoresEveryBlock) {
    struct Block {
        uint8_t code;
        size_t offset;
        size_t size;
    };
    // The blocks join without gaps: 20 + 3 * 80 + 12 = 272 characters.
    const Block blocks[] = {{LCD_READ_1, 0, 20},
                            {LCD_READ_2, 20, 80},
                            {LCD_READ_3, 100, 80},
                            {LCD_READ_4, 180, 80},
                            {LCD_READ_5, 260, 12}};
    data.busy = true;
    for (const Block& block : blocks) {
        std::vector<uint8_t> payload{block.code};
        for (size_t k = 0; k < block.size; ++k) {
            // A different letter per block, 'A' for the first to 'E' for the fifth, so a block
            // stored at a wrong offset shows in the final comparison.
            payload.push_back(static_cast<uint8_t>('A' + block.code - LCD_READ_1));
        }
        payload.push_back('#');  // beyond the block: not stored
        const Calls calls = Dispatch(payload);
        EXPECT_EQ(calls[0], "KillTimer(" + std::to_string(block.code) + ")");
        if (block.code != LCD_READ_5) {
            EXPECT_EQ(calls.back(), "SetTimer(" + std::to_string(block.code + 1) + ",2000)");
            EXPECT_TRUE(data.busy);
        }
    }
    std::string expected = std::string(20, 'A') + std::string(80, 'B') + std::string(80, 'C') +
                           std::string(80, 'D') + std::string(12, 'E');
    // Compares the whole array, so its size has to be exactly 272 and no '#' may have slipped in.
    EXPECT_EQ(std::string(data.LcdDisplayData.begin(), data.LcdDisplayData.end()), expected);
    EXPECT_EQ(actions.calls, (Calls{"KillTimer(42)", "FillLcdFontPage()", "ShowLcdView()",
                                    "ShowMessage(P:  LCD display data read complete !!! )"}));
    EXPECT_FALSE(data.busy);
}

TEST_F(DispatchTest, LcdReadFiveClearsBusyBeforeItsMessage) {
    data.busy = true;
    // Starts as true, so the test also fails if the message is not shown at all.
    bool busyAtMessage = true;
    // Looks at busy while the call is being made; checking after Dispatch could not tell which of
    // the two came first.
    actions.on_call = [&](const std::string& call) {
        if (call.rfind("ShowMessage", 0) == 0) {
            busyAtMessage = data.busy;
        }
    };
    Dispatch({LCD_READ_5});
    EXPECT_FALSE(busyAtMessage);
}

// --- Refreshes ---------------------------------------------------------------------------

TEST_F(DispatchTest, RefreshAfterDownloadCopiesBeforeShowing) {
    data.selection = {0, 3, 1};
    // Model code 2 makes the refresh take parameter_sets[1], the set given the recognisable 4.5
    // below.
    data.antenna_info.model_code = 2;
    RegionRecord& r = data.Region(0, 3);
    r.satellite_count = 2;
    r.parameter_sets[1].tracking_scale = 4.5;
    r.single_lo = 5150;
    data.WorkingSatellites[1].number = 33;
    // The copies are checked at the moment a view is told to show them; a copy made after the call
    // would leave the view with old values.
    actions.on_call = [&](const std::string& call) {
        if (call == "ShowSatelliteForEdit(1)") {
            EXPECT_EQ(data.EditSatellites[1].number, 33);
            EXPECT_EQ(data.lnb_edit.single_lo, 5150u);
        }
        if (call == "ShowAntennaParameters()") {
            EXPECT_DOUBLE_EQ(data.antenna_parameters.tracking_scale, 4.5);
        }
    };
    RefreshAfterDownload(data, actions);
    // Also proves that both calls the hook waits for were made, without which its checks would not
    // have run.
    EXPECT_EQ(actions.calls, kRefreshAfterDownloadCalls);
}

TEST_F(DispatchTest, RefreshRegionCopiesLibrarySatellites) {
    // Region 0 is selected, but region 4 is passed to RefreshRegion, and the calls have to name
    // region 4.
    data.selection = {1, 0, 0};
    RegionRecord& r = data.Region(1, 4);
    r.satellite_count = 4;
    // Satellite number n is found at library index n - 1: 5 at [4], 200 at [199]. 0 and 201 are
    // the values just outside and have no entry.
    r.satellite_numbers = {5, 0, 201, 200};
    r.target_index = 3;
    r.lnb_type = 0;
    r.single_lo = 11300;
    data.SatelliteLibrary[4].number = 5;
    data.SatelliteLibrary[199].number = 200;
    for (SatelliteRecord& s : data.WorkingSatellites) {
        // A marker that none of the region's numbers uses: it has to vanish from entries 0 to 3
        // and stay from entry 4 on.
        s.number = 99;
    }
    RefreshRegion(4, data, actions);
    EXPECT_EQ(
        actions.calls,
        (Calls{"ShowGpsPosition(1,4)", "FillSatelliteLists(1,4)", "ShowTargetPanel(3,1,4)",
               "ShowSatelliteForEdit(3)", "ShowLnbSettings()", "ShowAntennaParameters()",
               "FillAdminSatelliteList(1,4)", "SelectAdminSatellite(3)", "ShowRegionSatellite()",
               "SetAdminLnbLine( LNB Type : Single Band\tLocal Freq.: 11300 MHz)"}));
    // Comes from the region's own record, replacing the 0 selected before.
    EXPECT_EQ(data.selection.target_index, 3);
    EXPECT_EQ(data.WorkingSatellites[0].number, 5);
    EXPECT_EQ(data.WorkingSatellites[1].number, 0);  // no library entry: empty record
    EXPECT_EQ(data.WorkingSatellites[2].number, 0);
    EXPECT_EQ(data.WorkingSatellites[3].number, 200);
    EXPECT_EQ(data.WorkingSatellites[4].number, 99);  // beyond the region: untouched
    // The edit table receives the same records as the working table.
    EXPECT_EQ(data.EditSatellites[3].number, 200);
}

// Type 0 prints the single frequency and type 1 the universal low and high pair. Any other type
// prints only its number, with no tab and no frequency.
TEST(AdminLnbLine, ByLnbType) {
    RegionRecord r;
    r.single_lo = 9750;
    r.universal_low_lo = 9750;
    r.universal_high_lo = 10600;
    r.lnb_type = 0;
    EXPECT_EQ(AdminLnbLine(r), " LNB Type : Single Band\tLocal Freq.: 9750 MHz");
    r.lnb_type = 1;
    EXPECT_EQ(AdminLnbLine(r), " LNB Type : Universal\tLocal Freq.: 9750 / 10600 MHz");
    r.lnb_type = 2;
    EXPECT_EQ(AdminLnbLine(r), " LNB Type : 2");
}

}  // namespace
}  // namespace orv
