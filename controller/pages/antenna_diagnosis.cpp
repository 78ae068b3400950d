#include "controller/pages/antenna_diagnosis.h"

#include <array>

#include "controller/resources/antenna_diagnosis_page.h"
#include "platform/format.h"

namespace orv {

namespace {

constexpr int kLampTimer = 0;
constexpr int kItemSpacing = 25;
constexpr int kLegendDown = 260;
constexpr int kLegendSpacing = 60;

// Item state 0 not tested, 1 under test, 2 passed, 3 failed.
constexpr std::array<Rgb, 4> kItemColours = {kIdleGrey, kGreen, kBlue, kRed};
constexpr std::array<Rgb, 3> kLegendColours = {kGreen, kBlue, kRed};

}  // namespace

Antenna_Diagnosis::Antenna_Diagnosis(Dialog* parent, TimerService* timers)
    : Dialog(kAntennaDiagnosisTemplate, {.parent = parent, .timers = timers}) {}

void Antenna_Diagnosis::DrawDiagnosisLamps(uint32_t word) {
    for (int k = 1; k <= kItemCount; ++k) {
        const uint32_t state = (word >> (20 - 2 * k)) & 3u;
        Lamp lamp;
        lamp.rect = m_LampRect.Moved(0, kItemSpacing * (k - 1));
        lamp.fill = kItemColours[state];
        SetLamp(kFirstItemLampSlot + k - 1, lamp);
    }
}

void Antenna_Diagnosis::DrawDiagnosisLegend() {
    for (int i = 0; i < static_cast<int>(kLegendColours.size()); ++i) {
        Lamp lamp;
        lamp.rect = m_LampRect.Moved(kLegendSpacing * i, kLegendDown);
        lamp.fill = kLegendColours[i];
        SetLamp(kFirstLegendLampSlot + i, lamp);
    }
}

void Antenna_Diagnosis::ShowCurrentPosition(const AcuStatus& status) {
    SetText(antenna_diagnosis::kCurrentAzimuth, Format("%2.2f", status.azimuth));
    SetText(antenna_diagnosis::kCurrentElevation, Format("%2.2f", status.elevation));
    SetText(antenna_diagnosis::kCurrentSkew, Format("%2.2f", status.skew));
}

void Antenna_Diagnosis::SetStartStopText(const std::string& text) {
    SetText(antenna_diagnosis::kStartStop, text);
}

void Antenna_Diagnosis::OnTimer(int id) {
    if (id == kLampTimer) {
        DrawDiagnosisLegend();
        DrawDiagnosisLamps(0);
        KillTimer(kLampTimer);
    }
}

}  // namespace orv
