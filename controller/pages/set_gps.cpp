#include "controller/pages/set_gps.h"

#include "controller/resources/set_gps_page.h"
#include "platform/format.h"

namespace orv {

namespace {
constexpr int kNotLinkLampOffset = 88;
constexpr int kLampTimer = 0;
}  // namespace

Set_GPS::Set_GPS(Dialog* parent, TimerService* timers)
    : Dialog(kSetGpsTemplate, {.parent = parent, .timers = timers}) {}

void Set_GPS::ShowGpsPosition(const RegionRecord& region) {
    SetText(set_gps::kAntennaLongitude, Format("%3.2f", region.longitude));
    SetText(set_gps::kAntennaLongitudeHemisphere,
            Format("%c", region.longitude_hemisphere).c_str());
    SetText(set_gps::kAntennaLatitude, Format("%3.2f", region.latitude));
    SetText(set_gps::kAntennaLatitudeHemisphere, Format("%c", region.latitude_hemisphere).c_str());
}

void Set_GPS::FillSatelliteList(const std::vector<std::string>& names, int target) {
    ResetContent(set_gps::kSatelliteList);
    for (const std::string& name : names) {
        AddString(set_gps::kSatelliteList, name);
    }
    SetCurSel(set_gps::kSatelliteList, target);
    // The satellite longitude fields (1065, 1067) follow the target: filled with the page's
    // calculation inputs.
}

void Set_GPS::DrawGpsLinkLamps(uint8_t state) {
    Lamp link;
    link.rect = m_LampRect;
    link.fill = state == 1 ? kBlue : kIdleGrey;
    SetLamp(kLinkLampSlot, link);
    Lamp notLink;
    notLink.rect = m_LampRect.Moved(kNotLinkLampOffset, 0);
    notLink.fill = state == 2 ? kRed : kIdleGrey;
    SetLamp(kNotLinkLampSlot, notLink);
}

void Set_GPS::OnTimer(int id) {
    if (id == kLampTimer) {
        DrawGpsLinkLamps(0);
        KillTimer(kLampTimer);
    }
}

}  // namespace orv
