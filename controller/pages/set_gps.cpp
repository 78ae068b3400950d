/*
 * Calculates how to point at a satellite from either the antenna's displayed position or a site
 * entered by the operator. A button press reads the controls into the shared gps_inputs, runs the
 * calculation and shows azimuth, elevation and skew. The calculation signs gps_inputs in place, so
 * the inputs must be read again before every run, or a south or west value would be negated twice.
 * No command is sent from here.
 */
#include "controller/pages/set_gps.h"

#include "base/format.h"
#include "base/latin1.h"
#include "controller/model/controller_data.h"
#include "controller/pages/input_range.h"
#include "controller/pages/pointing.h"
#include "controller/resources/set_gps_page.h"

namespace orv {

namespace {

constexpr int kNotLinkLampOffset = 88;
constexpr int kLampTimer = 0;

// A byte shown as one character; a zero byte shows nothing.
std::string CharText(char c) {
    // A string built from a zero byte would have length 1 and not be empty, so that case is split
    // off.
    return c == 0 ? std::string() : Latin1ToUtf8(std::string(1, c));
}

// The first byte of a control's text, 0 for an empty text.
char FirstByte(const std::string& utf8) {
    // Converting first matters for characters such as é, which takes two bytes in UTF-8 but one in
    // Latin-1.
    const std::string bytes = Utf8ToLatin1(utf8);
    return bytes.empty() ? '\0' : bytes[0];
}

}  // namespace

using namespace set_gps;

Set_GPS::Set_GPS(PageOwner& owner, Dialog* parent, TimerService* timers)
    : Dialog(kSetGpsTemplate, {.parent = parent, .timers = timers}), m_Owner(owner) {}

void Set_GPS::ShowGpsPosition(const RegionRecord& region) {
    SetText(kAntennaLongitude, Format("%3.2f", region.longitude));
    SetText(kAntennaLongitudeHemisphere, CharText(region.longitude_hemisphere));
    SetText(kAntennaLatitude, Format("%3.2f", region.latitude));
    SetText(kAntennaLatitudeHemisphere, CharText(region.latitude_hemisphere));
}

void Set_GPS::FillSatelliteList(const std::vector<std::string>& names, int selected) {
    ResetContent(kSatelliteList);
    for (const std::string& name : names) {
        AddString(kSatelliteList, name);
    }
    SetCurSel(kSatelliteList, selected);
}

void Set_GPS::ShowSatelliteLongitude(int index) {
    if (index < 0 || index >= kRegionSatellites) {
        return;
    }
    // The value goes into an edit, and the calculation reads that edit, so the operator can type
    // another longitude without changing the record.
    const SatelliteRecord& satellite = m_Owner.Data().WorkingSatellites[index];
    ReplaceEditText(kSatelliteLongitude, Format("%3.1f", satellite.longitude));
    SetCurSel(kSatelliteHemisphere, satellite.hemisphere == 'E' ? 0 : 1);
}

void Set_GPS::DrawGpsLinkLamps(uint8_t state) {
    Lamp link;
    link.rect = m_LampRect;
    // State 1 lights this lamp blue and state 2 lights the other red, 88 pixels to the right; any
    // other value leaves both grey.
    link.fill = state == 1 ? kBlue : kIdleGrey;
    SetLamp(kLinkLampSlot, link);
    Lamp notLink;
    notLink.rect = m_LampRect.Moved(kNotLinkLampOffset, 0);
    notLink.fill = state == 2 ? kRed : kIdleGrey;
    SetLamp(kNotLinkLampSlot, notLink);
}

// An untouched hemisphere list (no selection) counts as its second entry, W or S.
void Set_GPS::ReadSatelliteInput() {
    GpsCalculationInputs& in = m_Owner.Data().gps_inputs;
    // Text that reads as infinite or NaN becomes 0, which keeps the calculation's inputs finite.
    in.satellite_longitude = TextToFiniteDouble(GetText(kSatelliteLongitude));
    in.satellite_hemisphere = GetCurSel(kSatelliteHemisphere) != 0 ? 'W' : 'E';
}

void Set_GPS::ReadAntennaGpsInputs() {
    ReadSatelliteInput();
    GpsCalculationInputs& in = m_Owner.Data().gps_inputs;
    // Read from the displayed text, so the site has the two decimals that ShowGpsPosition wrote.
    // An empty hemisphere gives 0, which is neither 'S' nor 'W', so the coordinate is not negated.
    in.site_longitude = TextToFiniteDouble(GetText(kAntennaLongitude));
    in.site_longitude_hemisphere = FirstByte(GetText(kAntennaLongitudeHemisphere));
    in.site_latitude = TextToFiniteDouble(GetText(kAntennaLatitude));
    in.site_latitude_hemisphere = FirstByte(GetText(kAntennaLatitudeHemisphere));
}

void Set_GPS::ReadRegionGpsInputs() {
    ReadSatelliteInput();
    GpsCalculationInputs& in = m_Owner.Data().gps_inputs;
    in.site_longitude = TextToFiniteDouble(GetText(kRegionLongitude));
    in.site_longitude_hemisphere = GetCurSel(kRegionLongitudeHemisphere) != 0 ? 'W' : 'E';
    in.site_latitude = TextToFiniteDouble(GetText(kRegionLatitude));
    in.site_latitude_hemisphere = GetCurSel(kRegionLatitudeHemisphere) != 0 ? 'S' : 'N';
}

void Set_GPS::CalculateAntennaAngles() {
    // The orv:: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    const PointingAngles angles = orv::CalculateAntennaAngles(m_Owner.Data().gps_inputs);
    SetText(kAzimuth, Format("%3.1f", angles.azimuth));
    SetText(kElevation, Format("%3.1f", angles.elevation));
    SetText(kSkew, Format("%3.1f", angles.skew));
}

void Set_GPS::OnCommand(int id) {
    if (id == kUseAntennaGps) {
        ReadAntennaGpsInputs();
        CalculateAntennaAngles();
    } else if (id == kUseRegionGps) {
        ReadRegionGpsInputs();
        CalculateAntennaAngles();
    }
}

void Set_GPS::OnSelectionChange(int id) {
    if (id == kSatelliteList) {
        ShowSatelliteLongitude(GetCurSel(kSatelliteList));
    }
}

void Set_GPS::OnTimer(int id) {
    if (id == kLampTimer) {
        DrawGpsLinkLamps(0);
        // Stops after the first draw; further ticks would turn the lamps grey over a link state
        // shown later.
        KillTimer(kLampTimer);
    }
}

}  // namespace orv
