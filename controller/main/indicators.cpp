/*
 * Turns the connect state and the antenna state into coloured lamps and puts them in the main
 * window's lamp slots. ComputeIndicatorRects stores the rectangles that the two draw methods read
 * later, so it has to run before the first draw.
 */
#include "controller/main/indicators.h"

#include "controller/main/orvanel_dlg.h"

namespace orv {

namespace {

struct StatusRow {
    uint8_t litState;
    Rgb litColour;
};
// Top to bottom: "Antenna Initialize", "Satellite Search", "Satellite Tracking",
// "Antenna Break", "Antenna Stop / Setup", "Antenna Diagonis".
constexpr std::array<StatusRow, kStatusRowCount> kStatusRows = {
    {{2, kBlue}, {3, kBlue}, {4, kBlue}, {5, kBlue}, {6, kRed}, {7, kBlue}}};

}  // namespace

// The placeholder's own position is dropped and only its size kept, so the connect indicator lands
// at 150, 325 wherever its placeholder sits.
Rect PlaceIndicator(const Rect& placeholder, const IndicatorPlacement& placement) {
    return {placement.x, placement.y, placeholder.width, placeholder.height};
}

Lamp ConnectIndicatorLamp(const Rect& rect, ConnectIndicator state) {
    const Rgb fill = state == ConnectIndicator::Alert      ? kRed
                     : state == ConnectIndicator::Answered ? kBlue
                                                           : kIdleGrey;
    Lamp lamp;
    lamp.rect = rect;
    lamp.fill = fill;
    return lamp;
}

std::array<Lamp, kStatusRowCount> StatusIndicatorLamps(const Rect& row0, uint8_t antennaState) {
    std::array<Lamp, kStatusRowCount> lamps;
    for (int i = 0; i < kStatusRowCount; ++i) {
        const StatusRow& row = kStatusRows[i];
        lamps[i].rect = row0.Moved(0, kStatusRowSpacing * i);
        // At most one row lights, since no two rows share a litState. State 4 lights row 2, which
        // sits 2 * 25 = 50 pixels below row0; a state outside 2..7 leaves all six grey.
        lamps[i].fill = antennaState == row.litState ? row.litColour : kIdleGrey;
    }
    return lamps;
}

void COrvanelDlg::ComputeIndicatorRects() {
    // Takes the window as an argument because the GPS and diagnosis placeholders are looked up on
    // their own pages, not on the main window.
    auto place = [](const Dialog& window, const IndicatorPlacement& placement) {
        return PlaceIndicator(window.ControlLayoutRect(placement.placeholderId), placement);
    };
    m_Connection.SetIndicatorRect(place(*this, kSerialIndicatorPlacement));
    m_ConnectIndicatorRect = place(*this, kConnectIndicatorPlacement);
    m_StatusIndicatorRect = place(*this, kStatusIndicatorPlacement);
    m_SetGps.SetLampRect(place(m_SetGps, kGpsLampPlacement));
    m_Diagnosis.SetLampRect(place(m_Diagnosis, kDiagnosisLampPlacement));
}

void COrvanelDlg::DrawConnectIndicator(ConnectIndicator state) {
    SetLamp(kConnectLampSlot, ConnectIndicatorLamp(m_ConnectIndicatorRect, state));
}

void COrvanelDlg::DrawStatusIndicators(uint8_t antennaState) {
    const auto lamps = StatusIndicatorLamps(m_StatusIndicatorRect, antennaState);
    for (int i = 0; i < kStatusRowCount; ++i) {
        SetLamp(kFirstStatusLampSlot + i, lamps[i]);
    }
}

}  // namespace orv
