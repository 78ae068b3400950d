// Bringing every page up to date with the current region: after the connect download, and when
// the current region is chosen locally (a .sif load, the Administrator's region list).
#pragma once

#include <string>

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/controller_actions.h"

namespace orv {

// After the last SATELLITE_INFO answer: every display of the current region and target.
void RefreshAfterDownload(ControllerData& data, ControllerActions& actions);

// Region `region` of the current continent: its target becomes the selected target, its
// satellites are copied from the library into WorkingSatellites (an empty record for a number
// without a library entry: 0 or above 200), then the displays and the Administrator's LNB line.
void RefreshRegion(int region, ControllerData& data, ControllerActions& actions);

// The Administrator's LNB line for a region's LNB settings.
std::string AdminLnbLine(const RegionRecord& region);

}  // namespace orv
