// Layout of the "Antenna Antenna_Diagnosis and Antenna Move" page (dialog 136).
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kAntennaDiagnosisTemplate;

namespace antenna_diagnosis {
constexpr int kTemplateId = 136;
constexpr int kLampAnchor = 1050;  // draws nothing; its size gives the diagnosis lamps
constexpr int kStartStop = 1051;
constexpr int kCurrentAzimuth = 1078;
constexpr int kCurrentElevation = 1079;
constexpr int kCurrentSkew = 1080;
constexpr int kTargetAzimuth = 1018;
constexpr int kTargetElevation = 1019;
constexpr int kGoToPosition = 1052;
constexpr int kAzimuthStep = 1020;
constexpr int kAzimuthCcw = 1053;
constexpr int kAzimuthCw = 1054;
constexpr int kElevationStep = 1021;
constexpr int kElevationUp = 1055;
constexpr int kElevationDown = 1006;
constexpr int kSkewStep = 1022;
constexpr int kSkewMinus = 1007;
constexpr int kSkewPlus = 1008;
// The labels of the lamp column, items 1 to 10 from the top.
constexpr const char* kItemNames[] = {
    "Serial Communication", "Gyro Sensor Check",  "LNB Status Check",
    "AZ CW Limit Check",    "AZ CCW Limit Check", "EL UP Limit Check",
    "Skew Limit Check",     "Antenna Power",      "ACU Power",
    "Receiver Connect"};
constexpr int kItemCount = 10;
}  // namespace antenna_diagnosis

}  // namespace orv
