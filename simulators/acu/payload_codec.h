// The payload layouts the emulated ACU reads (requests) and writes (answers and reports).
// Readers return nothing for a payload too short for its layout or with counts or indexes
// beyond the ACU's tables, so that malformed data is never stored.
#pragma once

#include <optional>

#include "controller/protocol/acu_frame.h"
#include "simulators/acu/acu_records.h"
#include "simulators/acu/wire_fields.h"

namespace orv::acusim {

// ---- requests ----

// DATA_UPDATE_BEGIN: data id, region counts per continent, selected continent and region
// (0xFF when the controller had none selected).
struct UpdateHeader {
    uint16_t dataId = 0;
    std::array<uint8_t, kContinents> regionsPerContinent{};
    uint8_t continent = 0xFF;
    uint8_t region = 0xFF;
};
std::optional<UpdateHeader> ReadUpdateHeader(PayloadView payload);

// DATA_LOAD_REGION and DATA_UPDATE_REGION.
struct RegionBlock {
    RegionKey key;
    RegionEntry region;
};
std::optional<RegionBlock> ReadRegionBlock(PayloadView payload);

// DATA_LOAD_SATELLITE and DATA_UPDATE_SATELLITE.
std::optional<SatelliteEntry> ReadSatelliteBlock(PayloadView payload);

// EDIT_SATELLITE: the working index and the edited record.
struct SatelliteEdit {
    uint8_t index = 0;
    SatelliteEntry satellite;
};
std::optional<SatelliteEdit> ReadSatelliteEdit(PayloadView payload);

// SET_LOCAL_FREQUENCY: the LNB type, and the local oscillator only for a single band LNB (0).
struct LocalFrequency {
    uint8_t lnbType = 0;
    std::optional<uint16_t> singleLo;
};
std::optional<LocalFrequency> ReadLocalFrequency(PayloadView payload);

// SET_ANTENNA_PARAMETERS.
struct ParameterBlock {
    ParameterSet set;
    CommonParameters common;
};
std::optional<ParameterBlock> ReadParameterBlock(PayloadView payload);

// MOVE_TO_POSITION (azimuth, elevation) and MOVE_AZ / MOVE_EL / MOVE_SKEW (one value): the
// signed targets in degrees, in payload order.
std::optional<std::vector<double>> ReadMoveTargets(PayloadView payload);

// ---- answers ----

Payload AntennaInfoAnswer(const AntennaIdentity& identity, const ReceiverState& receiver);
// The current region of `data`.
Payload RegionInfoAnswer(const AcuData& data);
// Working index `index` of the current region; an empty record for an index beyond it.
Payload SatelliteInfoAnswer(const AcuData& data, uint8_t index);

struct StatusReport {
    uint8_t targetIndex = 0;
    uint8_t antennaState = 0;
    uint16_t signalLevel = 0;
    uint8_t gpsLink = 0;
    GpsPosition position;
    ReceiverState receiver;
    Axes axes;
};
Payload StatusAnswer(const StatusReport& report);
Payload SetupModeAnswer(uint8_t antennaState, const Axes& axes);

// ---- answers read back (from a recorded log) ----

// ANTENNA_INFO.
struct AntennaInfo {
    AntennaIdentity identity;
    ReceiverState receiver;
};
std::optional<AntennaInfo> ReadAntennaInfoAnswer(PayloadView payload);

// REGION_INFO: the current region's key, the number of regions of its continent, the region.
struct RegionInfo {
    RegionKey key;
    uint8_t regionsInContinent = 0;
    RegionEntry region;
};
std::optional<RegionInfo> ReadRegionInfoAnswer(PayloadView payload);

// SATELLITE_INFO: the working index and its record (the layout of EDIT_SATELLITE).
std::optional<SatelliteEdit> ReadSatelliteInfoAnswer(PayloadView payload);

// An answer that carries only its code, or its code and a 16-bit number.
Payload CodeOnly(uint8_t code);
Payload CodeAndNumber(uint8_t code, uint16_t number);

}  // namespace orv::acusim
