// Everything the controller knows about the ACU, its regions and satellites.
// Plain data, one instance owned by the main window, used on the UI thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "controller/model/controller_data_fwd.h"

namespace orv {

constexpr int kContinentCount = 6;
constexpr int kRegionsPerContinent = 100;
constexpr int kRegionCount = kContinentCount * kRegionsPerContinent;
constexpr int kLibrarySize = 200;
constexpr int kRegionSatellites = 20;
constexpr int kRegionNameLength = 12;
constexpr int kSatelliteNameLength = 10;

// The five blocks in which the LCD texts travel each way, in transfer order: company line, the
// three dish-size groups of four 20-byte lines, serial number line.
struct LcdBlock {
    size_t offset;
    size_t length;
};
constexpr std::array<LcdBlock, 5> kLcdBlocks = {
    {{0, 20}, {20, 80}, {100, 80}, {180, 80}, {260, 12}}};

// Continent list texts: 9 visible characters and a terminating zero.
extern const char kContinentNames[kContinentCount][10];
// Upper-case continent labels of the antenna information page.
extern const char* const kContinentLabels[kContinentCount];

struct AntennaParameterSet {
    double tracking_scale = 0;
    uint32_t detect_level_threshold = 0;
    uint32_t tracking_level_threshold = 0;
};

struct RegionRecord {
    std::array<char, kRegionNameLength> name{};  // space padded, no terminator
    uint8_t satellite_count = 0;
    uint8_t target_index = 0;
    std::array<uint32_t, kRegionSatellites> satellite_numbers{};  // 1-based library numbers
    uint8_t lnb_type = 0;                                         // 0 single band, 1 universal
    uint32_t single_lo = 0;
    uint32_t universal_low_lo = 0;
    uint32_t universal_high_lo = 0;
    uint8_t diseqc_mode = 0;  // 0 Not Use, 1 Change Band, 2 Change Satellite
    std::array<AntennaParameterSet, 3> parameter_sets{};
    double el_adjust = 0;
    double skew_adjust = 0;
    uint32_t signal_lost_time = 0;
    uint32_t antenna_break_time = 0;
    double longitude = 0;
    char longitude_hemisphere = 0;
    double latitude = 0;
    char latitude_hemisphere = 0;
};

struct Transponder {
    uint32_t frequency = 0;
    uint32_t symbol_rate = 0;
    uint32_t nid = 0;
};

// Transponder order inside a satellite record.
enum TransponderSlot { kVerticalLow = 0, kVerticalHigh, kHorizontalLow, kHorizontalHigh };

struct SatelliteRecord {
    uint8_t number = 0;
    std::array<char, kSatelliteNameLength + 1> name{};  // space padded, then one zero byte
    double longitude = 0;
    char hemisphere = 0;
    std::array<Transponder, 4> transponders{};
    uint8_t verification = 0;  // 0 Signal Level, 1 DVB Lock, 2 DVB Decode, 3 DSS Decode
    uint8_t polarisation = 0;  // 0 Auto, 1 13 V, 2 18 V
    uint8_t tone = 0;          // 0 Auto, 1 0 kHz, 2 22 kHz
};

struct Selection {
    uint8_t continent = 0;
    uint8_t region = 0;
    uint8_t target_index = 0;
};

struct AntennaInfo {
    uint8_t kind = 0;
    uint8_t model_code = 0;
    uint8_t variant_code = 0;
    std::array<char, 20> model_name{};
    std::array<char, 12> serial_number{};
    double antenna_software_version = 0;
    double acu_software_version = 0;
    double library_version = 0;
    double antenna_power = 0;
    double acu_power = 0;
};

struct AcuStatus {
    uint8_t antenna_state = 0;  // 6 = stop/setup
    bool setup_mode = false;
    uint32_t signal_level = 0;
    uint8_t gps_link = 0;
    double receiver_voltage = 0;
    uint8_t receiver_18v = 0;
    uint8_t receiver_22khz = 0;
    double azimuth = 0;
    double elevation = 0;
    double skew = 0;
};

struct AntennaParameters {
    double tracking_scale = 0;
    uint32_t detect_level_threshold = 0;
    uint32_t tracking_level_threshold = 0;
    double el_adjust = 0;
    double skew_adjust = 0;
    uint32_t signal_lost_time = 0;
    uint32_t antenna_break_time = 0;
};

struct LnbEdit {
    uint8_t lnb_type = 0;
    uint32_t single_lo = 0;
    uint32_t universal_low_lo = 0;
    uint32_t universal_high_lo = 0;
    uint8_t diseqc_mode = 0;
};

struct SatelliteEditSelections {
    uint8_t verification = 0;
    uint8_t polarisation = 0;
    uint8_t tone = 0;
    uint8_t edit_index = 0;
};

struct DefaultDataSet {
    uint32_t data_id = 0;
    uint8_t file_mode = 0;  // 0..5 one region, 6..11 one continent, 12 all continents
    std::array<uint8_t, kContinentCount> regions_per_continent{};
    uint8_t region_or_count = 0;
    uint8_t satellite_count = 0;
    bool loaded = false;
};

// The exchanges with the unit that take more than one request; one runs at a time.
enum class Exchange : uint8_t {
    None,
    Handshake,       // CONNECT (or ANTENNA_INFO) .. the last SATELLITE_INFO
    UnitUpload,      // DATA_LOAD_BEGIN, sent by the unit, .. DATA_LOAD_END
    OperatorUpload,  // DATA_UPDATE_BEGIN .. DATA_UPDATE_END
    FactorySetting,  // FACTORY_SETTING .. FACTORY_DONE
    LcdRead,         // LCD_READ_1 .. LCD_READ_5
    LcdWrite,        // LCD_WRITE_1 .. LCD_WRITE_5
    Diagnosis,       // DIAGNOSIS_START .. DIAGNOSIS_STOP
};
constexpr int kExchangeCount = 8;

struct TransferState {
    uint32_t download_cursor = 0;
    uint32_t upload_continent = 0;
    uint32_t upload_region = 0;
    uint32_t upload_satellite = 0;
    uint32_t progress_count = 0;
    uint32_t progress_total = 0;
    // A factory setting the unit has confirmed and not yet reported done.
    bool factory_running = false;
    // The exchange under way.
    Exchange exchange = Exchange::None;
    // The handshake began with CONNECT's answer (not with "Get Antenna Information"): its
    // requests whose answers do not come are asked for again (controller/protocol/handshake.h).
    bool startup_handshake = false;
    // Re-sends of the handshake request awaited now.
    uint8_t handshake_resends = 0;
};

struct MoveTargets {
    double azimuth = 0;
    double elevation = 0;
    double skew = 0;
};

// Inputs of the Set GPS page's angle calculation.
struct GpsCalculationInputs {
    double site_longitude = 0;
    double site_latitude = 0;
    double satellite_longitude = 0;
    char site_longitude_hemisphere = 0;
    char site_latitude_hemisphere = 0;
    char satellite_hemisphere = 0;
};

struct ControllerData {
    std::array<RegionRecord, kRegionCount> RegionTable{};
    std::array<SatelliteRecord, kLibrarySize> SatelliteLibrary{};
    std::array<SatelliteRecord, kRegionSatellites> WorkingSatellites{};
    std::array<SatelliteRecord, kRegionSatellites> EditSatellites{};
    Selection selection;
    AntennaInfo antenna_info;
    AcuStatus acu_status;
    AntennaParameters antenna_parameters;
    LnbEdit lnb_edit;
    SatelliteEditSelections edit_selections;
    DefaultDataSet default_data;
    TransferState transfer;
    uint32_t DiagnosisWord = 0;
    MoveTargets move_targets;
    std::array<uint8_t, kLcdDataSize> LcdDisplayData{};
    bool busy = false;
    int diagnosis_button_state = 1;  // 1: the next press starts a diagnosis
    bool connected = false;
    uint8_t connect_retry_count = 0;
    GpsCalculationInputs gps_inputs;

    // The region record at (continent, region); both are kept inside the table.
    RegionRecord& Region(int continent, int region);
    const RegionRecord& Region(int continent, int region) const;
    RegionRecord& CurrentRegion() { return Region(selection.continent, selection.region); }
};

// Copies the region's parameters into AntennaParameters: the parameter set of the antenna
// model (model codes 1..3) and always the four common parameters.
void SelectParameters(ControllerData& data, int continent, int region);

// Copies the region's working satellites into the edit copies and its LNB settings into LnbEdit.
void CopyWorkingToEdit(ControllerData& data, int continent, int region);

}  // namespace orv
