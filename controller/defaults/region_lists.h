// What the Administrator page's continent and region lists show after a .sif load, by the
// loaded file_mode: one continent and its regions, all continents, or one region alone.
#pragma once

#include <vector>

#include "controller/model/controller_data_fwd.h"

namespace orv {

struct RegionListsPlan {
    std::vector<int> continents;  // continent indices, in list order
    bool continentListEnabled = false;
    std::vector<int> regions;  // region indices of `continent`, in list order
    bool regionListEnabled = false;
    int continent = 0;  // the current continent and region after the load
    int region = 0;
    bool operator==(const RegionListsPlan&) const = default;
};

RegionListsPlan PlanRegionLists(const DefaultDataSet& set);

}  // namespace orv
