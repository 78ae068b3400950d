// Layout of the "Set Satellite Information and Tracking Information" page (dialog 132).
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kSatelliteInformationTemplate;

namespace satellite_information {
constexpr int kTemplateId = 132;
constexpr int kSatelliteList = 1058;
constexpr int kName = 1066;
constexpr int kLongitude = 1065;
constexpr int kHemisphere = 1067;

// Transponder edits, frequency / symbol rate / NID, in the order of the record's transponders.
constexpr int kVerticalLowFrequency = 1062;
constexpr int kVerticalLowSymbolRate = 1063;
constexpr int kVerticalLowNid = 1064;
constexpr int kVerticalHighFrequency = 1059;
constexpr int kVerticalHighSymbolRate = 1060;
constexpr int kVerticalHighNid = 1061;
constexpr int kHorizontalLowFrequency = 1027;
constexpr int kHorizontalLowSymbolRate = 1028;
constexpr int kHorizontalLowNid = 1029;
constexpr int kHorizontalHighFrequency = 1024;
constexpr int kHorizontalHighSymbolRate = 1025;
constexpr int kHorizontalHighNid = 1026;

// Radio groups: the first button of each; button value v is first + v.
constexpr int kVerificationFirst = 1036;     // Signal Level, DVB Lock, DVD Decode, DSS Decode
constexpr int kPolarisationFirst = 1030;     // Auto, 13V, 18V
constexpr int kToneFirst = 1033;             // Auto, 0kHz, 22kHz
constexpr int kDiseqcIndicatorFirst = 1041;  // modes 0..2, checked by the program only
constexpr int kDiseqcNotUse = 1175;
constexpr int kDiseqcChangeBand = 1176;
constexpr int kDiseqcChangeSatellite = 1177;
constexpr int kSingleBandLnb = 1044;
constexpr int kUniversalLnb = 1045;
constexpr int kSingleLocalFrequency = 1040;
constexpr int kUniversalLocalFrequencies = 1068;
constexpr int kEditSatelliteInformation = 1002;
constexpr int kSetLocalFrequency = 1003;
}  // namespace satellite_information

}  // namespace orv
