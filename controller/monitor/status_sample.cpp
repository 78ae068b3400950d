/*
 * Builds one monitor sample by pairing the pointing and signal the unit last reported with the
 * pointing calculated for the selected satellite from the current region's position.
 */
#include "controller/monitor/status_sample.h"

#include "base/latin1.h"
#include "controller/model/controller_data.h"
#include "controller/pages/pointing.h"

namespace orv {

namespace {

// Only spaces are cut. "AB  " has its last non-blank at 1, so erasing starts at 2; an all-blank
// name gives npos and becomes empty.
std::string WithoutTrailingBlanks(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace

StatusSample SampleStatus(const ControllerData& data, int64_t timeMs) {
    const AcuStatus& status = data.acu_status;
    // The index comes from the line: kept inside the table.
    const int t = data.selection.target_index < kRegionSatellites ? data.selection.target_index : 0;
    const SatelliteRecord& satellite = data.WorkingSatellites[t];
    const RegionRecord& region = data.Region(data.selection.continent, data.selection.region);

    // The hemispheres travel in fields of their own beside the coordinates, so each must come from
    // the same record as its number.
    GpsCalculationInputs inputs{
        .site_longitude = region.longitude,
        .site_latitude = region.latitude,
        .satellite_longitude = satellite.longitude,
        .site_longitude_hemisphere = region.longitude_hemisphere,
        .site_latitude_hemisphere = region.latitude_hemisphere,
        .satellite_hemisphere = satellite.hemisphere,
    };
    const PointingAngles pointing = CalculateAntennaAngles(inputs);

    // The time is the caller's, passed on unchanged.
    return {
        .timeMs = timeMs,
        .signalLevel = status.signal_level,
        .antennaState = status.antenna_state,
        .targetName = WithoutTrailingBlanks(FieldToUtf8(satellite.name)),
        .dish = {status.azimuth, status.elevation},
        .target = {pointing.azimuth, pointing.elevation},
    };
}

}  // namespace orv
