/*
 * Decodes the ACU's answers by copying fixed byte positions into ControllerData, with the fields
 * starting at position 1. Plain and scaled numbers take two bytes, signed ones three, which
 * explains the steps between positions. Indices and counts from a frame are bounded before they
 * reach a table. StoreRegionInfo and StoreStatus both write a region's longitude and latitude, so
 * for the same region the later answer wins.
 */
#include "controller/protocol/response_layouts.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/wire_encoding.h"

namespace orv {

namespace {

// Indices beyond the working satellite table count as 0, like a SATELLITE_INFO index beyond
// the region's satellites.
uint8_t BoundedSatelliteIndex(uint8_t index) {
    return index < kRegionSatellites ? index : 0;
}

// tracking scale /100, detect level threshold, tracking level threshold.
AntennaParameterSet ReadParameterSet(const PayloadView& p, size_t i) {
    // Consumes six bytes, two per field; the stride in StoreRegionInfo depends on this size.
    return {ReadScaled(p, i, kHundredths), p.U16(i + 2), p.U16(i + 4)};
}

}  // namespace

void StoreAntennaInfo(const PayloadView& p, ControllerData& data) {
    AntennaInfo& info = data.antenna_info;
    info.kind = p.At(1);
    info.model_code = p.At(2);
    info.variant_code = p.At(3);
    ReadText(p, 4, info.model_name.data(), info.model_name.size());
    ReadText(p, 24, info.serial_number.data(), info.serial_number.size());
    info.antenna_software_version = ReadScaled(p, 36, kHundredths);
    info.acu_software_version = ReadScaled(p, 38, kHundredths);
    info.library_version = ReadScaled(p, 40, kHundredths);
    info.antenna_power = ReadScaled(p, 42, kHundredths);
    info.acu_power = ReadScaled(p, 44, kHundredths);
    // These three receiver fields live in AcuStatus, where StoreStatus overwrites them with each
    // status answer.
    data.acu_status.receiver_voltage = ReadScaled(p, 46, kHundredths);
    data.acu_status.receiver_18v = p.At(48);
    data.acu_status.receiver_22khz = p.At(49);
}

bool StoreRegionInfo(const PayloadView& p, ControllerData& data) {
    const uint8_t continent = p.At(1);
    const uint8_t region = p.At(2);
    // Both values index tables below, so they are tested before the first write; a rejected frame
    // leaves the previous selection in place.
    if (continent >= kContinentCount || region >= kRegionsPerContinent) {
        return false;
    }
    data.selection.continent = continent;
    data.selection.region = region;
    data.default_data.regions_per_continent[continent] =
        std::min<uint8_t>(p.At(3), kRegionsPerContinent);

    RegionRecord& r = data.Region(continent, region);
    ReadText(p, 4, r.name.data(), r.name.size());
    const uint8_t count = p.At(16);
    r.satellite_count = std::min<uint8_t>(count, kRegionSatellites);
    r.target_index = BoundedSatelliteIndex(p.At(17));
    // Entries from satellite_count onward keep what an earlier answer left there, so readers must
    // stop at the count.
    for (int k = 0; k < r.satellite_count; ++k) {
        r.satellite_numbers[k] = p.At(18 + k);
    }
    // Uses the frame's own count, not the bounded one, because the ACU places the next fields
    // after its full list. With a count of 25, 20 numbers are kept from positions 18 to 37 and the
    // LNB type is read at 43; the bounded count would give 38, still inside the list.
    const size_t m = 18 + size_t{count};
    r.lnb_type = p.At(m);
    r.single_lo = p.U16(m + 1);
    r.universal_low_lo = p.U16(m + 3);
    r.universal_high_lo = p.U16(m + 5);
    r.diseqc_mode = p.At(m + 7);
    for (size_t set = 0; set < r.parameter_sets.size(); ++set) {
        // Sets start at m + 8, m + 14 and m + 20, so three of them end just before the elevation
        // adjustment at m + 26.
        r.parameter_sets[set] = ReadParameterSet(p, m + 8 + 6 * set);
    }
    r.el_adjust = ReadSigned(p, m + 26, kHundredths);
    r.skew_adjust = ReadSigned(p, m + 29, kHundredths);
    r.signal_lost_time = p.U16(m + 32);
    r.antenna_break_time = p.U16(m + 34);
    r.longitude = ReadScaled(p, m + 36, kHundredths);
    r.longitude_hemisphere = static_cast<char>(p.At(m + 38));
    r.latitude = ReadScaled(p, m + 39, kHundredths);
    r.latitude_hemisphere = static_cast<char>(p.At(m + 41));
    return true;
}

void StoreSatelliteInfo(const PayloadView& p, ControllerData& data) {
    uint8_t index = p.At(1);
    // Two limits apply: the download's count here, then the table size below. With a count of 30,
    // index 25 passes this test but still lands in entry 0.
    if (index >= data.default_data.satellite_count) {
        index = 0;
    }
    SatelliteRecord& s = data.WorkingSatellites[BoundedSatelliteIndex(index)];
    s.number = p.At(2);
    ReadText(p, 3, s.name.data(), kSatelliteNameLength);
    s.longitude = ReadScaled(p, 13, kTenths);
    s.hemisphere = static_cast<char>(p.At(15));
    // Each transponder takes six bytes, so four of them fill positions 16 to 39, up to the
    // verification byte at 40.
    for (size_t t = 0; t < s.transponders.size(); ++t) {
        const size_t i = 16 + 6 * t;
        s.transponders[t] = {p.U16(i), p.U16(i + 2), p.U16(i + 4)};
    }
    s.verification = p.At(40);
    s.polarisation = p.At(41);
    s.tone = p.At(42);
}

void StoreStatus(const PayloadView& p, ControllerData& data) {
    data.selection.target_index = BoundedSatelliteIndex(p.At(1));
    AcuStatus& st = data.acu_status;
    st.antenna_state = p.At(2);
    st.signal_level = p.U16(3);
    st.gps_link = p.At(5);
    // The position goes into the region record, not AcuStatus, replacing what the region answer
    // stored there.
    RegionRecord& r = data.CurrentRegion();
    r.longitude = ReadScaled(p, 6, kHundredths);
    r.longitude_hemisphere = static_cast<char>(p.At(8));
    r.latitude = ReadScaled(p, 9, kHundredths);
    r.latitude_hemisphere = static_cast<char>(p.At(11));
    st.receiver_voltage = ReadScaled(p, 12, kHundredths);
    st.receiver_18v = p.At(14);
    st.receiver_22khz = p.At(15);
    st.azimuth = ReadSigned(p, 16, kHundredths);
    st.elevation = ReadSigned(p, 19, kHundredths);
    st.skew = ReadSigned(p, 22, kHundredths);
}

void StoreSetupModeStatus(const PayloadView& p, ControllerData& data) {
    AcuStatus& st = data.acu_status;
    // The same fields as in StoreStatus but at earlier positions; signal level, GPS link and
    // receiver values keep their last status.
    st.antenna_state = p.At(1);
    st.azimuth = ReadSigned(p, 2, kHundredths);
    st.elevation = ReadSigned(p, 5, kHundredths);
    st.skew = ReadSigned(p, 8, kHundredths);
}

void StoreLcdBlock(const PayloadView& p, ControllerData& data) {
    if (p.Code() < LCD_READ_1 || p.Code() > LCD_READ_5) {
        return;
    }
    // The range check above keeps this subtraction within the five blocks; code 40, for example,
    // selects entry 2.
    const LcdBlock& block = kLcdBlocks[p.Code() - LCD_READ_1];
    ReadText(p, 1, reinterpret_cast<char*>(data.LcdDisplayData.data() + block.offset),
             block.length);
}

}  // namespace orv
