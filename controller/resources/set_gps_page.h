// Layout of the "Set GPS and Antenna Angle Calculation" page (dialog 131).
#pragma once

#include "platform/dialog_template.h"

namespace orv {

extern const DialogTemplate kSetGpsTemplate;

namespace set_gps {
constexpr int kTemplateId = 131;
constexpr int kGpsLampAnchor = 1049;  // draws nothing; its size gives the GPS link lamps
constexpr int kAntennaLongitude = 1081;
constexpr int kAntennaLongitudeHemisphere = 1087;
constexpr int kAntennaLatitude = 1082;
constexpr int kAntennaLatitudeHemisphere = 1088;
constexpr int kRegionLongitude = 1083;
constexpr int kRegionLongitudeHemisphere = 1001;
constexpr int kRegionLatitude = 1016;
constexpr int kRegionLatitudeHemisphere = 1002;
constexpr int kSatelliteList = 1000;
constexpr int kSatelliteLongitude = 1065;
constexpr int kSatelliteHemisphere = 1067;
constexpr int kAzimuth = 1084;
constexpr int kElevation = 1085;
constexpr int kSkew = 1086;
constexpr int kUseAntennaGps = 1004;
constexpr int kUseRegionGps = 1005;
}  // namespace set_gps

}  // namespace orv
