#include "controller/pages/satellite_information.h"

#include "controller/resources/satellite_information_page.h"

namespace orv {

Satellite_Information::Satellite_Information(Dialog* parent, TimerService* timers)
    : Dialog(kSatelliteInformationTemplate, {.parent = parent, .timers = timers}) {}

void Satellite_Information::FillSatelliteList(const std::vector<std::string>& names, int target) {
    ResetContent(satellite_information::kSatelliteList);
    for (const std::string& name : names) {
        AddString(satellite_information::kSatelliteList, name);
    }
    SetCurSel(satellite_information::kSatelliteList, target);
}

void Satellite_Information::ShowSatelliteForEdit(const SatelliteRecord& /*satellite*/) {
    // The page's edit fields are filled here with the page's editing work.
}

void Satellite_Information::ShowLnbSettings(const LnbEdit& /*lnb*/) {
    // The page's LNB controls are filled here with the page's editing work.
}

}  // namespace orv
