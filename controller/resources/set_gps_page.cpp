/*
 * Defines the GPS page as a constant control table in a child dialog template. From top to bottom
 * it holds the antenna's position as plain text, a region position in editable fields, and the
 * angle section, which has a satellite choice, two buttons naming the position to use, and three
 * result fields.
 */
#include "controller/resources/set_gps_page.h"

namespace orv {
namespace {

using enum ControlKind;
using namespace set_gps;

// The results are Text controls, so the user cannot type in them; the border sets them apart from
// the captions.
constexpr uint32_t kResult = kAlignRight | kBorder;

// Five characters hold a longitude such as 180.0, and four hold a latitude such as 90.0. The
// hemisphere items are already in alphabetical order, so sorting keeps E and N first. The antenna
// fields show 0.0, E and N until their text is replaced.
constexpr ControlTemplate kControls[] = {
    {kNoId, GroupBox, "Antenna GPS", 7, 7, 266, 52},
    {kGpsLampAnchor, Placeholder, "", 19, 20, 10, 10},
    {kNoId, Text, "GPS Link", 33, 21, 40, 8},
    {kNoId, Text, "GPS Not Link", 83, 21, 50, 8},
    {kNoId, Text, "Longitude ：", 15, 40, 45, 8},
    {kAntennaLongitude, Text, "0.0", 62, 40, 32, 8, kAlignRight},
    {kNoId, Text, "°", 96, 40, 6, 8},
    {kAntennaLongitudeHemisphere, Text, "E", 103, 40, 10, 8, kAlignCenter},
    {kNoId, Text, "Latitude ：", 143, 40, 45, 8},
    {kAntennaLatitude, Text, "0.0", 190, 40, 32, 8, kAlignRight},
    {kNoId, Text, "°", 224, 40, 6, 8},
    {kAntennaLatitudeHemisphere, Text, "N", 231, 40, 10, 8, kAlignCenter},

    {kNoId, GroupBox, "Region GPS", 7, 65, 266, 38},
    {kNoId, Text, "Longitude ：", 15, 81, 45, 8},
    {kRegionLongitude, Edit, "", 62, 79, 32, 12, kAlignRight, 5},
    {kNoId, Text, "°", 96, 81, 6, 8},
    {kRegionLongitudeHemisphere, DropList, "", 104, 79, 28, 40, kSorted, 0, "E\nW"},
    {kNoId, Text, "Latitude ：", 143, 81, 45, 8},
    {kRegionLatitude, Edit, "", 190, 79, 32, 12, kAlignRight, 4},
    {kNoId, Text, "°", 224, 81, 6, 8},
    {kRegionLatitudeHemisphere, DropList, "", 232, 79, 28, 40, kSorted, 0, "N\nS"},

    {kNoId, GroupBox, "Antenna Angle Calculation", 7, 109, 266, 119},
    {kNoId, Text, "Satellite", 15, 125, 40, 8},
    {kSatelliteList, DropList, "", 62, 123, 80, 100},
    {kNoId, Text, "Longitude", 150, 125, 38, 8},
    {kSatelliteLongitude, Edit, "", 190, 123, 32, 12, kAlignRight, 5},
    {kNoId, Text, "°", 224, 125, 6, 8},
    {kSatelliteHemisphere, DropList, "", 232, 123, 28, 40, kSorted, 0, "E\nW"},
    {kUseAntennaGps, PushButton, "Use Antenna GPS", 15, 145, 120, 16},
    {kUseRegionGps, PushButton, "Use Region GPS", 145, 145, 120, 16},
    {kNoId, Text, "Angle ＆ Skew Calculation", 15, 172, 120, 8},
    {kNoId, Text, "Azimuth", 15, 188, 60, 8, kAlignCenter},
    {kAzimuth, Text, "", 15, 200, 60, 12, kResult},
    {kNoId, Text, "°", 77, 202, 6, 8},
    {kNoId, Text, "Elevation", 100, 188, 60, 8, kAlignCenter},
    {kElevation, Text, "", 100, 200, 60, 12, kResult},
    {kNoId, Text, "°", 162, 202, 6, 8},
    {kNoId, Text, "Skew", 185, 188, 60, 8, kAlignCenter},
    {kSkew, Text, "", 185, 200, 60, 12, kResult},
    {kNoId, Text, "°", 247, 202, 6, 8},
};

}  // namespace

// The caption is empty because this is a child page without a title bar of its own.
constinit const DialogTemplate kSetGpsTemplate{
    set_gps::kTemplateId, "", 280, 235, "Verdana", 8, kDialogChild, kControls};

}  // namespace orv
