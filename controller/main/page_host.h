// The main window's page area: the page list with its five entries, one page shown at a time.
#pragma once

#include <array>

#include "platform/dialog.h"

namespace orv {

inline constexpr std::array<const char*, 5> kPageListTexts = {
    "     Set GPS and Antenna Angle Calculation",
    "     Set Satellite Information and Tracking Information",
    "     Antenna Antenna_Diagnosis and Antenna Move",
    "     Antenna Information and Set Antenna Parameters",
    "     View Region Satellite Information",
};

constexpr int kSetGpsPageIndex = 0;
constexpr int kSatelliteInformationPageIndex = 1;
constexpr int kDiagnosisPageIndex = 2;
constexpr int kAntennaInformationPageIndex = 3;
constexpr int kAdministratorPageIndex = 4;
constexpr int kStartPageIndex = kSatelliteInformationPageIndex;

// Where every page stands in the main window's client area (pixels); a page whose template is
// wider in the dialog font keeps its own width.
constexpr Rect kPageArea{350, 90, 470, 375};

// Pages with lamps draw them on their timer 0, started at this period when they are shown.
constexpr int kPageLampTimer = 0;
constexpr int kPageLampTimerPeriodMs = 10;

}  // namespace orv
