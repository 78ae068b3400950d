/*
 * Turns a loaded set's file_mode into list contents in three branches: 12 for all continents, 6 to
 * 11 for one continent, anything else for a single region. FirstIndices supplies the index runs
 * and caps them at kRegionsPerContinent. Fields a branch leaves alone keep the struct's defaults,
 * so mode 12 makes continent 0, region 0 current.
 */
#include "controller/defaults/region_lists.h"
#include "controller/model/controller_data.h"

#include <algorithm>

namespace orv {

namespace {

std::vector<int> FirstIndices(int count) {
    std::vector<int> indices(static_cast<size_t>(std::clamp(count, 0, kRegionsPerContinent)));
    for (int i = 0; i < static_cast<int>(indices.size()); ++i) {
        indices[i] = i;
    }
    return indices;
}

}  // namespace

RegionListsPlan PlanRegionLists(const DefaultDataSet& set) {
    RegionListsPlan plan;
    if (set.file_mode == 12) {
        plan.continents = FirstIndices(kContinentCount);
        plan.continentListEnabled = true;
        plan.regions = FirstIndices(set.region_or_count);
        plan.regionListEnabled = true;
    } else if (set.file_mode >= 6 && set.file_mode <= 11) {
        // Modes 6 to 11 map to continents 0 to 5, so mode 8 gives 2.
        plan.continent = set.file_mode - 6;
        plan.continents = {plan.continent};
        plan.regions = FirstIndices(set.region_or_count);
        plan.regionListEnabled = true;
    } else {
        // One region; a mode outside the format (never loaded: the reader refuses it) is kept
        // inside the table.
        plan.continent = std::min<int>(set.file_mode, kContinentCount - 1);
        plan.region = std::min<int>(set.region_or_count, kRegionsPerContinent - 1);
        plan.continents = {plan.continent};
        plan.regions = {plan.region};
    }
    return plan;
}

}  // namespace orv
