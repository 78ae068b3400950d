// The target panel's texts for satellite, region and receiver state, as one table of cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controller/model/controller_data.h"
#include "controller/pages/target_panel.h"

namespace orv {
namespace {

using Text = std::optional<std::string>;

// One row holds the inputs that vary and the texts they have to give. As an expected text, nullopt
// differs from "": nullopt means that no text was chosen, while "" is a text that empties its
// field.
struct PanelCase {
    const char* what;
    // 0 is auto for both. Polarisation 1 is 13 V and vertical, 2 is 18 V and horizontal; tone 1 is
    // 0 kHz and low band, 2 is 22 kHz and high band.
    uint8_t polarisation, tone;  // of the satellite
    // These flags choose the polarisation and the band only where the satellite leaves them on
    // auto, but the receiver text shows them in either case.
    uint8_t v18, k22;            // of the receiver
    // Separate from the 18 V flag: the antenna info text prints this measured value with one
    // decimal, so a row can show "18V" in one text and "13.0V" in the other.
    double voltage;              // receiver voltage
    // 0 is a single oscillator, 1 a universal LNB whose oscillator follows the band.
    uint8_t lnbType;             // of the region
    Text transponderLine, frequency, polarisationText, toneText, localFrequency;
    std::string receiver, antennaInfoReceiver;
};

// Transponder frequencies: vertical low 1001, vertical high 1002, horizontal low 1003,
// horizontal high 1004. Local oscillators: single 10750, universal 9750 / 10600.
const PanelCase kCases[] = {
    {"auto/auto, receiver 18 V 22 kHz: horizontal high", 0, 0, 1, 1, 14.5, 0, "H(L) HighBand",
     "1004", "Auto", "Auto", "10750", "18V   22kHz", "14.5V 22kHz"},
    {"13 V and auto tone, tone off: vertical low", 1, 0, 0, 0, 14.5, 0, "V(R) LowBand", "1001",
     "+13V", "Auto", "10750", "13V    0kHz", "14.5V  0kHz"},
    {"13 V and 0 kHz whatever the receiver sends", 1, 1, 1, 1, 18.0, 0, "V(R) LowBand", "1001",
     "+13V", "0kHz", "10750", "18V   22kHz", "18.0V 22kHz"},
    {"18 V and 22 kHz", 2, 2, 0, 0, 13.0, 0, "H(L) HighBand", "1004", "+18V", "22kHz", "10750",
     "13V    0kHz", "13.0V  0kHz"},
    {"13 V and 22 kHz", 1, 2, 1, 0, 13.0, 0, "V(R) HighBand", "1002", "+13V", "22kHz", "10750",
     "18V    0kHz", "13.0V  0kHz"},
    {"18 V and 0 kHz", 2, 1, 0, 1, 13.0, 0, "H(L) LowBand", "1003", "+18V", "0kHz", "10750",
     "13V   22kHz", "13.0V 22kHz"},
    {"universal LNB, auto tone, tone on: high oscillator", 1, 0, 0, 1, 13.0, 1, "V(R) HighBand",
     "1002", "+13V", "Auto", "10600", "13V   22kHz", "13.0V 22kHz"},
    {"universal LNB, auto tone, tone off: low oscillator", 0, 0, 1, 0, 13.0, 1, "H(L) LowBand",
     "1003", "Auto", "Auto", "9750", "18V    0kHz", "13.0V  0kHz"},
    {"universal LNB, fixed 22 kHz", 2, 2, 0, 0, 13.0, 1, "H(L) HighBand", "1004", "+18V", "22kHz",
     "10600", "13V    0kHz", "13.0V  0kHz"},
    {"receiver at 10.00 V is off", 0, 0, 0, 0, 10.00, 0, "V(R) LowBand", "1001", "Auto", "Auto",
     "10750", "13V    0kHz", "Not"},
    {"receiver at 10.01 V, tone off", 0, 0, 0, 0, 10.01, 0, "V(R) LowBand", "1001", "Auto", "Auto",
     "10750", "13V    0kHz", "10.0V  0kHz"},
    {"polarisation 3 with auto tone counts as vertical", 3, 0, 1, 1, 13.0, 0, "V(R) HighBand",
     "1002", std::nullopt, "Auto", "10750", "18V   22kHz", "13.0V 22kHz"},
    {"tone 3 with auto polarisation counts as low band", 0, 3, 1, 1, 13.0, 0, "H(L) LowBand",
     "1003", "Auto", std::nullopt, "10750", "18V   22kHz", "13.0V 22kHz"},
    {"fixed pair (3, 1) chooses no transponder", 3, 1, 0, 0, 13.0, 0, std::nullopt, std::nullopt,
     std::nullopt, "0kHz", "10750", "13V    0kHz", "13.0V  0kHz"},
    {"fixed pair (1, 3) chooses none; universal LO unknown", 1, 3, 0, 0, 13.0, 1, std::nullopt,
     std::nullopt, "+13V", std::nullopt, std::nullopt, "13V    0kHz", "13.0V  0kHz"},
};

// The fixture adds no state; it exists to hand one row to each run of the test, so a failing row
// does not keep the others from running.
class TargetPanelTable : public ::testing::TestWithParam<PanelCase> {};

TEST_P(TargetPanelTable, Texts) {
    const PanelCase& c = GetParam();
    SatelliteRecord s;
    s.longitude = 113.0;
    s.hemisphere = 'E';
    s.polarisation = c.polarisation;
    s.tone = c.tone;
    // The slot order is vertical low, vertical high, horizontal low, horizontal high, and each
    // frequency identifies its slot: horizontal adds 2 and high band adds 1, so horizontal high is
    // slot 3 and shows 1004.
    for (int slot = 0; slot < 4; ++slot) {
        s.transponders[slot] = {static_cast<uint32_t>(1001 + slot), 27500,
                                static_cast<uint32_t>(slot)};
    }
    // Three different oscillator values reveal which one was taken. With type 1, auto tone and the
    // 22 kHz flag set, the text is 10600; with the flag clear it is 9750; type 0 gives 10750 in
    // either band.
    RegionRecord r;
    r.lnb_type = c.lnbType;
    r.single_lo = 10750;
    r.universal_low_lo = 9750;
    r.universal_high_lo = 10600;
    r.diseqc_mode = 2;
    AcuStatus st;
    st.receiver_18v = c.v18;
    st.receiver_22khz = c.k22;
    st.receiver_voltage = c.voltage;
    st.signal_level = 730;

    const TargetPanelTexts t = ComputeTargetPanel(&s, r, st, "KOREASAT");
    EXPECT_EQ(t.targetName, Text("KOREASAT 113.0E"));
    EXPECT_EQ(t.transponderLine, c.transponderLine);
    EXPECT_EQ(t.frequency, c.frequency);
    // Symbol rate and frequency come from the same transponder, so they are present or absent
    // together. All four slots share 27500, which leaves the choice of slot to the frequency
    // check.
    EXPECT_EQ(t.symbolRate, c.frequency ? Text("27500") : std::nullopt);
    EXPECT_EQ(t.polarisation, c.polarisationText);
    EXPECT_EQ(t.tone, c.toneText);
    EXPECT_EQ(t.localFrequency, c.localFrequency);
    EXPECT_EQ(t.diseqc, Text("Change Satellite"));
    EXPECT_EQ(t.verification, Text("Signal Level"));
    EXPECT_EQ(t.signal, "730");
    EXPECT_EQ(t.receiver, c.receiver);
    EXPECT_EQ(t.antennaInfoReceiver, c.antennaInfoReceiver);
}

// Without this line the parameterised test would have no rows to run. Runs are numbered from 0 in
// table order, so Texts/9 is the receiver at 10.00 V.
INSTANTIATE_TEST_SUITE_P(Cases, TargetPanelTable, ::testing::ValuesIn(kCases));

// Both codes index a short list of texts, and the first value past its end, 4 for verification and
// 3 for DiSEqC, has to give nullopt.
TEST(TargetPanel, VerificationAndDiseqcTextsAndTheirRanges) {
    SatelliteRecord s;
    RegionRecord r;
    const AcuStatus st;
    const char* verification[] = {"Signal Level", "DVB Lock", "DVB Decode", "DSS Decode"};
    for (uint8_t v = 0; v < 4; ++v) {
        s.verification = v;
        EXPECT_EQ(ComputeTargetPanel(&s, r, st, "").verification, Text(verification[v]));
    }
    s.verification = 4;
    EXPECT_EQ(ComputeTargetPanel(&s, r, st, "").verification, std::nullopt);
    const char* diseqc[] = {"Not Use", "Change Band", "Change Satellite"};
    for (uint8_t d = 0; d < 3; ++d) {
        r.diseqc_mode = d;
        EXPECT_EQ(ComputeTargetPanel(&s, r, st, "").diseqc, Text(diseqc[d]));
    }
    r.diseqc_mode = 3;
    EXPECT_EQ(ComputeTargetPanel(&s, r, st, "").diseqc, std::nullopt);
}

// The blank between name and longitude stays even when the name is empty, hence the leading space
// in the expected text.
TEST(TargetPanel, NameWithoutListEntryAndAWesternSatellite) {
    SatelliteRecord s;
    s.longitude = 19.2;
    s.hemisphere = 'W';
    EXPECT_EQ(ComputeTargetPanel(&s, RegionRecord{}, AcuStatus{}, "").targetName, Text(" 19.2W"));
}

// A null satellite is a valid input meaning no target. Its fields have to come back as "" and not
// as nullopt, while the DiSEqC text still follows the region and the signal and receiver texts
// still follow the status.
TEST(TargetPanel, NoTargetEmptiesTheSatelliteFieldsAndUpdatesTheRest) {
    AcuStatus st;
    st.signal_level = 42;
    st.receiver_18v = 1;
    RegionRecord r;
    r.diseqc_mode = 1;
    const TargetPanelTexts t = ComputeTargetPanel(nullptr, r, st, "");
    for (const Text& field : {t.targetName, t.transponderLine, t.frequency, t.symbolRate, t.nid,
                              t.verification, t.polarisation, t.tone, t.localFrequency}) {
        EXPECT_EQ(field, Text("")) << "nothing of an earlier target stays on show";
    }
    EXPECT_EQ(t.diseqc, Text("Change Band"));
    EXPECT_EQ(t.signal, "42");
    EXPECT_EQ(t.receiver, "18V    0kHz");
}

// The limit is the smaller of the region's count and 20: a count of 3 admits 0 to 2, and a count
// of 25 still stops at 19. Negative indices are refused, and a count of 0 refuses even index 0.
TEST(TargetPanel, OnlyIndicesBelowTheRegionsSatelliteCountAreTargets) {
    RegionRecord r;
    r.satellite_count = 3;
    for (int t = -1; t <= 20; ++t) {
        EXPECT_EQ(IsRegionTarget(t, r), t >= 0 && t < 3) << t;
    }
    r.satellite_count = 0;
    EXPECT_FALSE(IsRegionTarget(0, r));
    r.satellite_count = 25;  // beyond the working table
    EXPECT_TRUE(IsRegionTarget(19, r));
    EXPECT_FALSE(IsRegionTarget(20, r));
}

}  // namespace
}  // namespace orv
