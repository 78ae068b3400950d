// Layout of the "Antenna Information and Set Antenna Parameters" page (dialog 137).
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kAntennaInformationTemplate;

namespace antenna_information {
constexpr int kTemplateId = 137;

// Information fields (blue text).
constexpr int kModel = 1069;
constexpr int kType = 1078;
constexpr int kSerialNumber = 1071;
constexpr int kAntennaSoftwareVersion = 1072;
constexpr int kAcuSoftwareVersion = 1073;
constexpr int kLibraryVersion = 1070;
constexpr int kAntennaPower = 1080;
constexpr int kAcuPower = 1081;
constexpr int kReceiver = 1079;
constexpr int kContinent = 1000;
constexpr int kRegion = 1096;

// Parameter edits.
constexpr int kTrackingScale = 1023;
constexpr int kDetectLevelThreshold = 1082;
constexpr int kTrackingLevelThreshold = 1074;
constexpr int kElAdjust = 1084;
constexpr int kSkewAdjust = 1083;
constexpr int kSignalLostTime = 1075;
constexpr int kAntennaBreakTime = 1076;
constexpr int kSetParameters = 1077;
}  // namespace antenna_information

}  // namespace orv
