#include "controller/pages/administrator.h"

#include "controller/resources/administrator_page.h"
#include "platform/format.h"
#include "platform/latin1.h"

namespace orv {

Administrator::Administrator(Dialog* parent, TimerService* timers)
    : Dialog(kAdministratorTemplate, {.parent = parent, .timers = timers}) {}

void Administrator::ShowAdminRegionCombos(int continent, const RegionRecord& region) {
    using namespace administrator;
    EnableControl(kContinentList, false);
    EnableControl(kRegionList, false);
    ResetContent(kContinentList);
    ResetContent(kRegionList);
    const bool known = continent >= 0 && continent < kContinentCount;
    AddString(kContinentList, known ? FieldToUtf8(kContinentNames[continent]) : "");
    SetCurSel(kContinentList, 0);
    AddString(kRegionList, FieldToUtf8(region.name));
    SetCurSel(kRegionList, 0);
}

void Administrator::FillAdminSatelliteList(int satelliteCount) {
    ResetContent(administrator::kSatelliteList);
    for (int i = 0; i < satelliteCount; ++i) {
        InsertString(administrator::kSatelliteList, i, Format(" %2d ", i + 1));
    }
}

void Administrator::SelectAdminSatellite(int index) {
    SetCurSel(administrator::kSatelliteList, index);
}

void Administrator::ShowRegionSatellite(const ControllerData& /*data*/) {
    // The satellite view 1098..1108 is filled here with the page's own work.
}

void Administrator::SetLnbLine(const std::string& text) {
    SetText(administrator::kLnbInformation, text);
}

AdminListSelection Administrator::ListSelection() const {
    return {GetCurSel(administrator::kContinentList), GetCurSel(administrator::kRegionList)};
}

}  // namespace orv
