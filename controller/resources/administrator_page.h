// Layout of the "View Region Satellite Information" page (dialog 147).
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kAdministratorTemplate;

namespace administrator {
constexpr int kTemplateId = 147;
constexpr int kContinentList = 1000;
constexpr int kRegionList = 1096;
constexpr int kSatelliteList = 1013;

// Satellite view fields, drawn bold in dark blue.
constexpr int kIndex = 1098;
constexpr int kName = 1099;
constexpr int kLongitude = 1100;
constexpr int kVerticalLowBand = 1101;
constexpr int kVerticalHighBand = 1102;
constexpr int kHorizontalLowBand = 1103;
constexpr int kHorizontalHighBand = 1104;
constexpr int kVerification = 1105;
constexpr int kPolarisation = 1106;
constexpr int kTone = 1107;
constexpr int kDiseqc = 1108;
constexpr int kLnbInformation = 1097;

constexpr int kLcdDisplayFont = 1111;
constexpr int kLoadFactoryData = 1094;    // created hidden
constexpr int kUpdateFactoryData = 1095;  // created hidden
}  // namespace administrator

}  // namespace orv
