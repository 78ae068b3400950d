// Page 147 "View Region Satellite Information": one satellite of the current region, read-only,
// with the region's DiSEqC and LNB settings; continent and region lists.
#pragma once

#include <string>

#include "controller/model/controller_data.h"
#include "controller/protocol/request_builder.h"
#include "platform/dialog.h"

namespace orv {

class Administrator : public Dialog {
  public:
    Administrator(Dialog* parent, TimerService* timers);

    // Both lists hold only continent `continent` and its region record `region`, disabled.
    void ShowAdminRegionCombos(int continent, const RegionRecord& region);
    // One entry " %2d " per satellite of the region.
    void FillAdminSatelliteList(int satelliteCount);
    void SelectAdminSatellite(int index);
    void ShowRegionSatellite(const ControllerData& data);
    void SetLnbLine(const std::string& text);
    // The continent and region list selections that DATA_UPDATE_BEGIN carries.
    AdminListSelection ListSelection() const;
};

}  // namespace orv
