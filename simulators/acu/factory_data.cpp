/*
 * Keeps the satellite and region tables and expands them into the records an emulated unit works
 * on. The rows are compact: one low and one high frequency serve both polarisations, and all
 * regions share the same oscillators, parameter sets and common parameters. Region rows name
 * satellites by number, so the two tables have to be edited together. Each builder returns a new
 * object, which the caller can change without touching the tables, and FactoryUnit joins three of
 * them.
 */
#include "simulators/acu/factory_data.h"

#include <algorithm>
#include <string>

namespace orv::acusim {

namespace {

// The longitude is in tenths of a degree without a sign, the hemisphere giving the side: 192 with
// 'E' is 19.2 degrees east.
struct SatelliteRow {
    uint8_t number;
    const char* name;
    uint16_t longitude10;
    char hemisphere;
    uint16_t nid;
    uint16_t lowFrequency;   // vertical and horizontal low band
    uint16_t highFrequency;  // vertical and horizontal high band
    uint16_t symbolRate;
};

// The number becomes the key in the satellite map, so a repeated one would silently replace the
// earlier row.
constexpr SatelliteRow kSatellites[] = {
    {1, "ASTRA 1", 192, 'E', 1, 11362, 12603, 22000},
    {2, "HOTBIRD", 130, 'E', 318, 11034, 12597, 27500},
    {3, "ASTRA 2", 282, 'E', 2, 10773, 11954, 22000},
    {4, "ASTRA 3", 235, 'E', 3, 11426, 12070, 27500},
    {5, "THOR", 8, 'W', 70, 10872, 11785, 25000},
    {6, "EUTELSAT 7", 70, 'E', 7, 10721, 11492, 30000},
    {7, "TURKSAT", 420, 'E', 42, 10962, 11916, 30000},
    {8, "HISPASAT", 300, 'W', 49, 10876, 11931, 27500},
    {9, "ARABSAT", 260, 'E', 702, 11747, 12073, 27500},
    {10, "ASIASAT 5", 1005, 'E', 1, 10744, 12396, 30000},
    {11, "OPTUS D2", 1520, 'E', 4096, 10876, 12456, 22500},
    {12, "GALAXY 19", 970, 'W', 1, 11720, 12152, 22000},
    {13, "AMAZONAS", 610, 'W', 1, 10970, 11874, 29900},
    {14, "INTELSAT20", 685, 'E', 3, 10970, 12522, 30000},
};

struct RegionRow {
    uint8_t continent;
    uint8_t region;
    const char* name;
    std::vector<uint8_t> satellites;
    uint8_t lnbType;
    uint16_t singleLo;
    GpsPosition position;
};

// Rows with lnbType 1 leave singleLo at 0, while those with type 0 give a frequency. Region
// numbers run from 0 without gaps in each continent, since FactoryAcuData gets the continent's
// count by counting rows.
const RegionRow kRegions[] = {
    {0, 0, "WEST EUROPE", {1, 2, 3, 4, 5}, 1, 0, {868, 'E', 5011, 'N'}},
    {0, 1, "SOUTH EUROPE", {8, 2, 1, 6, 7}, 1, 0, {370, 'W', 4042, 'N'}},
    {0, 2, "NORTH EUROPE", {5, 1, 3, 2}, 1, 0, {1075, 'E', 5991, 'N'}},
    {1, 0, "MIDDLE EAST", {9, 7, 2}, 1, 0, {5527, 'E', 2520, 'N'}},
    {1, 1, "SOUTH ASIA", {10, 14}, 0, 11300, {7288, 'E', 1908, 'N'}},
    {2, 0, "AUSTRALIA", {11}, 0, 11300, {15121, 'E', 3387, 'S'}},
    {3, 0, "USA EAST", {12}, 0, 10750, {7106, 'W', 4236, 'N'}},
    {4, 0, "BRAZIL", {13}, 0, 10750, {4663, 'W', 2355, 'S'}},
    {5, 0, "SOUTH AFRICA", {14, 7}, 1, 0, {1842, 'E', 3392, 'S'}},
};

// Tracking scale ×100, detect and tracking level thresholds for antenna models 1, 2, 3.
constexpr std::array<ParameterSet, 3> kParameterSets = {{
    {150, 300, 500},
    {200, 350, 550},
    {250, 400, 600},
}};
constexpr CommonParameters kCommonParameters = {0, 0, 30, 60};

SatelliteEntry MakeSatellite(const SatelliteRow& row) {
    SatelliteEntry s;
    s.number = row.number;
    // The field has ten characters, which "EUTELSAT 7" and "INTELSAT20" fill completely.
    s.name = PaddedText<10>(row.name);
    s.longitude10 = row.longitude10;
    s.hemisphere = static_cast<uint8_t>(row.hemisphere);
    // Four groups of frequency, symbol rate and nid: low band, high band, then both again. ASTRA 1
    // gives 11362, 22000, 1, 12603, 22000, 1 and the same six once more.
    s.transponders = {row.lowFrequency, row.symbolRate,    row.nid,          row.highFrequency,
                      row.symbolRate,   row.nid,           row.lowFrequency, row.symbolRate,
                      row.nid,          row.highFrequency, row.symbolRate,   row.nid};
    return s;
}

// The target index and the DiSEqC mode are not set here and keep the defaults of RegionEntry.
RegionEntry MakeRegion(const RegionRow& row) {
    RegionEntry r;
    r.name = PaddedText<12>(row.name);
    r.satelliteNumbers = row.satellites;
    r.lnbType = row.lnbType;
    r.singleLo = row.singleLo;
    r.universalLowLo = 9750;
    r.universalHighLo = 10600;
    r.parameterSets = kParameterSets;
    r.common = kCommonParameters;
    r.position = row.position;
    return r;
}

}  // namespace

AcuData FactoryAcuData() {
    AcuData data;
    data.dataId = 1;
    for (const SatelliteRow& row : kSatellites) {
        data.satellites[row.number] = MakeSatellite(row);
    }
    for (const RegionRow& row : kRegions) {
        data.regions[{row.continent, row.region}] = MakeRegion(row);
        // Relies on the counts starting at zero. Continent 0 ends with 3, continent 1 with 2 and
        // the other four with 1 each.
        ++data.regionsPerContinent[row.continent];
    }
    // Has to be a key present in `regions`, because the answers look the current region up with
    // at().
    data.current = {0, 0};
    return data;
}

AntennaIdentity FactoryIdentity() {
    AntennaIdentity id;
    id.kind = 1;
    id.modelCode = 2;
    id.variantCode = 0;
    id.modelName = PaddedText<20>("TVRO-60 SEA TRACKER");
    id.serialNumber = PaddedText<12>("AS2406000123");
    id.antennaSoftwareVersion100 = 105;
    // Versions are in hundredths, so 219 is the V2.19 shown in the LCD lines. The serial number is
    // repeated there too; change both places together.
    id.acuSoftwareVersion100 = 219;
    id.libraryVersion100 = 120;
    id.antennaPower100 = 2410;
    id.acuPower100 = 1205;
    return id;
}

ReceiverState FactoryReceiver() {
    return {1340, 0, 0};
}

UnitState FactoryUnit() {
    return {FactoryAcuData(), FactoryIdentity(), FactoryReceiver()};
}

LcdTexts FactoryLcdTexts() {
    static const char* const kLines[] = {
        "TVRO ANTENNA SYSTEMS",  // company
        "37CM SINGLE INIT",     "37CM MULTI INIT", "37CM SINGLE V2.19", "37CM MULTI V2.19",
        "45CM SINGLE INIT",     "45CM MULTI INIT", "45CM SINGLE V2.19", "45CM MULTI V2.19",
        "60CM SINGLE INIT",     "60CM MULTI INIT", "60CM SINGLE V2.19", "60CM MULTI V2.19",
    };
    // Thirteen lines of 20 characters take the first 260 places and the serial number the next 12.
    // std::copy checks no bounds, so LcdTexts needs room for 272, and another line here means a
    // larger type.
    LcdTexts texts{};
    size_t offset = 0;
    for (const char* line : kLines) {
        const Text<20> field = PaddedText<20>(line);
        std::copy(field.begin(), field.end(), texts.begin() + static_cast<long>(offset));
        offset += field.size();
    }
    const Text<12> serial = PaddedText<12>("AS2406000123");
    std::copy(serial.begin(), serial.end(), texts.begin() + static_cast<long>(offset));
    return texts;
}

}  // namespace orv::acusim
