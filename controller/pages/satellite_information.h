// Page 132 "Set Satellite Information and Tracking Information": edits one satellite of the
// current region, the LNB settings and the DiSEqC mode.
#pragma once

#include <string>
#include <vector>

#include "controller/model/controller_data.h"
#include "platform/dialog.h"

namespace orv {

class Satellite_Information : public Dialog {
  public:
    Satellite_Information(Dialog* parent, TimerService* timers);

    // Refills the satellite list and selects the target (-1: none).
    void FillSatelliteList(const std::vector<std::string>& names, int target);
    void ShowSatelliteForEdit(const SatelliteRecord& satellite);
    void ShowLnbSettings(const LnbEdit& lnb);
};

}  // namespace orv
