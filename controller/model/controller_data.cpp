/*
 * Finds region records in one flat table and copies values from them into the parameters in use
 * and into the edit copies. Both Region overloads share one index calculation that clamps, so any
 * pair of indices yields a real record and no error is reported. The two free functions read a
 * region through it and write other members of the same ControllerData.
 */
#include "controller/model/controller_data.h"

#include <algorithm>

namespace orv {

const char kContinentNames[kContinentCount][10] = {"Europe   ", "Asia     ", "Oceania  ",
                                                   "N.America", "S.America", "Africa   "};
const char* const kContinentLabels[kContinentCount] = {"EUROPE",     "ASIA",       "OCEANIA",
                                                       "N. AMERICA", "S. AMERICA", "AFRICA"};

namespace {
int FlatRegionIndex(int continent, int region) {
    // Callers keep indices inside the table; the clamp is a last guard against a stray index.
    continent = std::clamp(continent, 0, kContinentCount - 1);
    region = std::clamp(region, 0, kRegionsPerContinent - 1);
    // Each index is clamped on its own before they are combined: (2, 3) gives 203, and (6, 0)
    // gives 500, the start of the last continent, not 600.
    return continent * kRegionsPerContinent + region;
}
}  // namespace

RegionRecord& ControllerData::Region(int continent, int region) {
    return RegionTable[FlatRegionIndex(continent, region)];
}

const RegionRecord& ControllerData::Region(int continent, int region) const {
    return RegionTable[FlatRegionIndex(continent, region)];
}

void SelectParameters(ControllerData& data, int continent, int region) {
    const RegionRecord& r = data.Region(continent, region);
    AntennaParameters& p = data.antenna_parameters;
    // Codes are 1-based and the array 0-based. Any other code leaves the three per-model values as
    // they were, while the four below are still replaced.
    const int model = data.antenna_info.model_code;
    if (model >= 1 && model <= 3) {
        const AntennaParameterSet& set = r.parameter_sets[model - 1];
        p.tracking_scale = set.tracking_scale;
        p.detect_level_threshold = set.detect_level_threshold;
        p.tracking_level_threshold = set.tracking_level_threshold;
    }
    p.el_adjust = r.el_adjust;
    p.skew_adjust = r.skew_adjust;
    p.signal_lost_time = r.signal_lost_time;
    p.antenna_break_time = r.antenna_break_time;
}

void CopyWorkingToEdit(ControllerData& data, int continent, int region) {
    // The region supplies only the count and the LNB settings. WorkingSatellites is a single table
    // for all regions, so it must already hold this region's satellites when this is called.
    const RegionRecord& r = data.Region(continent, region);
    // The count is a byte and can reach 255, while both tables end at 20 entries.
    const int count = std::min<int>(r.satellite_count, kRegionSatellites);
    for (int i = 0; i < count; ++i) {
        data.EditSatellites[i] = data.WorkingSatellites[i];
        // Each pass overwrites the selections, so the last satellite's remain; with a count of 0
        // the old ones stay.
        data.edit_selections.verification = data.WorkingSatellites[i].verification;
        data.edit_selections.polarisation = data.WorkingSatellites[i].polarisation;
        data.edit_selections.tone = data.WorkingSatellites[i].tone;
    }
    data.lnb_edit.lnb_type = r.lnb_type;
    data.lnb_edit.single_lo = r.single_lo;
    data.lnb_edit.universal_low_lo = r.universal_low_lo;
    data.lnb_edit.universal_high_lo = r.universal_high_lo;
    data.lnb_edit.diseqc_mode = r.diseqc_mode;
}

}  // namespace orv
