/*
 * Brings the pages in line with one region, in two ways. RefreshAfterDownload takes the selection
 * and the satellites as the handshake left them, while RefreshRegion first sets the target and
 * copies the satellites from the region's record and the local library. In both, a data step such
 * as CopyWorkingToEdit or SelectParameters comes before the display call for that data, which
 * would otherwise show the previous region.
 */
#include "controller/protocol/refresh.h"

#include <algorithm>
#include <cstdio>

#include "controller/model/controller_data.h"

namespace orv {

namespace {

// The library record of satellite number `number` (1..200), or an empty record.
SatelliteRecord LibrarySatellite(const ControllerData& data, uint32_t number) {
    // Numbers start at 1 and table indexes at 0, so number 200 reads index 199. Zero is turned
    // away before the subtraction, which would wrap to a huge index in unsigned arithmetic.
    if (number < 1 || number > kLibrarySize) {
        return SatelliteRecord{};
    }
    return data.SatelliteLibrary[number - 1];
}

}  // namespace

void RefreshAfterDownload(ControllerData& data, ControllerActions& actions) {
    const int c = data.selection.continent;
    const int r = data.selection.region;
    const int t = data.selection.target_index;
    actions.ShowGpsPosition(c, r);
    actions.FillSatelliteLists(c, r);
    actions.ShowTargetPanel(t, c, r);
    CopyWorkingToEdit(data, c, r);
    actions.ShowSatelliteForEdit(t);
    actions.ShowLnbSettings();
    actions.ShowAntennaInformation();
    actions.ShowContinentAndRegion();
    SelectParameters(data, c, r);
    actions.ShowAntennaParameters();
    actions.ShowAdminRegionCombos(c, r);
    actions.FillAdminSatelliteList(c, r);
    actions.SelectAdminSatellite(t);
    actions.ShowRegionSatellite();
}

void RefreshRegion(int region, ControllerData& data, ControllerActions& actions) {
    const int c = data.selection.continent;
    const RegionRecord& record = data.Region(c, region);
    actions.ShowGpsPosition(c, region);
    data.selection.target_index = record.target_index;
    const int t = data.selection.target_index;
    // A stored count of 25 copies 20 records; with a count of 12, slots 12 to 19 keep what they
    // held before.
    const int count = std::min<int>(record.satellite_count, kRegionSatellites);
    for (int i = 0; i < count; ++i) {
        data.WorkingSatellites[i] = LibrarySatellite(data, record.satellite_numbers[i]);
    }
    actions.FillSatelliteLists(c, region);
    actions.ShowTargetPanel(t, c, region);
    CopyWorkingToEdit(data, c, region);
    actions.ShowSatelliteForEdit(t);
    actions.ShowLnbSettings();
    SelectParameters(data, c, region);
    actions.ShowAntennaParameters();
    actions.FillAdminSatelliteList(c, region);
    actions.SelectAdminSatellite(t);
    actions.ShowRegionSatellite();
    actions.SetAdminLnbLine(AdminLnbLine(record));
}

std::string AdminLnbLine(const RegionRecord& region) {
    // snprintf cuts at the buffer size and terminates the text; a single_lo of 10750 ends the line
    // with "10750 MHz".
    char text[96];
    switch (region.lnb_type) {
        case 0:
            std::snprintf(text, sizeof text, " LNB Type : Single Band\tLocal Freq.: %u MHz",
                          region.single_lo);
            return text;
        case 1:
            std::snprintf(text, sizeof text, " LNB Type : Universal\tLocal Freq.: %u / %u MHz",
                          region.universal_low_lo, region.universal_high_lo);
            return text;
        default:
            // A type without a name shows its number.
            std::snprintf(text, sizeof text, " LNB Type : %u", region.lnb_type);
            return text;
    }
}

}  // namespace orv
