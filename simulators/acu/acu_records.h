// The data an emulated ACU holds: its regions and satellites, its own identity and its LCD texts.
// Numbers are kept as they travel on the wire (scaled integers), because the simulator only
// stores and returns them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace orv::acusim {

constexpr int kContinents = 6;
constexpr int kMaxRegionsPerContinent = 100;
constexpr size_t kMaxRegionSatellites = 20;
constexpr size_t kTransponderNumbers = 12;  // 4 transponders × (frequency, symbol rate, NID)
constexpr size_t kLcdSize = 272;

template <size_t N>
using Text = std::array<uint8_t, N>;

// `text` cut or padded with spaces to N bytes.
template <size_t N>
constexpr Text<N> PaddedText(std::string_view text) {
    Text<N> out{};
    for (size_t i = 0; i < N; ++i) {
        out[i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    }
    return out;
}

struct SatelliteEntry {
    uint8_t number = 0;  // 1-based library number
    Text<10> name = PaddedText<10>("");
    uint16_t longitude10 = 0;  // degrees × 10
    uint8_t hemisphere = 'E';
    // vertical low, vertical high, horizontal low, horizontal high; each frequency (MHz),
    // symbol rate (kS/s), NID
    std::array<uint16_t, kTransponderNumbers> transponders{};
    uint8_t verification = 0;
    uint8_t polarisation = 0;
    uint8_t tone = 0;

    bool operator==(const SatelliteEntry&) const = default;
};

struct ParameterSet {
    uint16_t trackingScale100 = 0;
    uint16_t detectLevelThreshold = 0;
    uint16_t trackingLevelThreshold = 0;

    bool operator==(const ParameterSet&) const = default;
};

// Antenna parameters of a region that do not depend on the antenna model.
struct CommonParameters {
    int32_t elAdjust100 = 0;  // signed, degrees × 100
    int32_t skewAdjust100 = 0;
    uint16_t signalLostTime = 0;  // seconds
    uint16_t antennaBreakTime = 0;

    bool operator==(const CommonParameters&) const = default;
};

struct GpsPosition {
    uint16_t longitude100 = 0;  // magnitude, degrees × 100
    uint8_t longitudeHemisphere = 'E';
    uint16_t latitude100 = 0;
    uint8_t latitudeHemisphere = 'N';

    bool operator==(const GpsPosition&) const = default;
};

struct RegionEntry {
    Text<12> name = PaddedText<12>("");
    uint8_t targetIndex = 0;
    std::vector<uint8_t> satelliteNumbers;  // at most kMaxRegionSatellites
    uint8_t lnbType = 1;                    // 0 single band, 1 universal
    uint16_t singleLo = 0;
    uint16_t universalLowLo = 0;
    uint16_t universalHighLo = 0;
    uint8_t diseqcMode = 0;
    std::array<ParameterSet, 3> parameterSets{};  // for antenna model codes 1, 2, 3
    CommonParameters common;
    GpsPosition position;

    bool operator==(const RegionEntry&) const = default;
};

using RegionKey = std::pair<uint8_t, uint8_t>;  // continent 0..5, region 0..99

struct AcuData {
    uint16_t dataId = 0;
    std::array<uint8_t, kContinents> regionsPerContinent{};
    std::map<RegionKey, RegionEntry> regions;
    std::map<uint8_t, SatelliteEntry> satellites;  // by number
    RegionKey current{0, 0};                       // always a key of `regions`
};

struct AntennaIdentity {
    uint8_t kind = 1;  // 1 sub-reflector, 2 gyro sensor
    uint8_t modelCode = 2;
    uint8_t variantCode = 0;
    Text<20> modelName = PaddedText<20>("");
    Text<12> serialNumber = PaddedText<12>("");
    uint16_t antennaSoftwareVersion100 = 0;
    uint16_t acuSoftwareVersion100 = 0;
    uint16_t libraryVersion100 = 0;
    uint16_t antennaPower100 = 0;
    uint16_t acuPower100 = 0;
};

// What the satellite receiver connected to the ACU selects.
struct ReceiverState {
    uint16_t voltage100 = 0;
    uint8_t select18v = 0;
    uint8_t tone22kHz = 0;
};

using LcdTexts = Text<kLcdSize>;

// What an ACU tells of itself when asked (ANTENNA_INFO, REGION_INFO, SATELLITE_INFO): the data it
// holds, its identity and its receiver.
struct UnitState {
    AcuData data;
    AntennaIdentity identity;
    ReceiverState receiver;
};

// Antenna pointing, degrees.
struct Axes {
    double azimuth = 0;
    double elevation = 0;
    double skew = 0;
};

}  // namespace orv::acusim
