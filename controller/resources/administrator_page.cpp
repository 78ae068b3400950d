#include "controller/resources/administrator_page.h"

namespace orv {
namespace {

using enum ControlKind;
using namespace administrator;

// The satellite fields stand in one column right of the list, one every 14 units.
constexpr int kFieldX = 58;
constexpr int kFieldWidth = 212;
constexpr int kFieldHeight = 10;  // room for the bold font the main window gives them
constexpr int kFirstFieldY = 40;
constexpr int kFieldPitch = 14;

constexpr ControlTemplate Field(int id, const char* text, int row, uint32_t style = kAlignCenter) {
    return {id,          Text,         text, kFieldX, kFirstFieldY + kFieldPitch * row,
            kFieldWidth, kFieldHeight, style};
}

constexpr ControlTemplate kControls[] = {
    {kNoId, Text, "Continent", 10, 10, 38, 8},
    {kContinentList, DropList, "", 50, 8, 70, 100},
    {kNoId, Text, "Region", 130, 10, 30, 8},
    {kRegionList, DropList, "", 162, 8, 80, 100},
    {kSatelliteList, ListBox, "", 10, 28, 40, 164, kVScroll},
    {kNoId, Text, "1. Satellite Information", kFieldX, 28, 120, 8},
    Field(kIndex, "① Index", 0),
    Field(kName, "② Name", 1, kStyleNone),
    Field(kLongitude, "③ Longitude", 2),
    Field(kVerticalLowBand, "④ VER Low Band", 3),
    Field(kVerticalHighBand, "⑤ VER High Band", 4),
    Field(kHorizontalLowBand, "⑥ HOR Low Band", 5),
    Field(kHorizontalHighBand, "⑦ HOR High Band", 6),
    Field(kVerification, "⑧ Verfication", 7),
    Field(kPolarisation, "⑨ Polarization", 8),
    Field(kTone, "⑩ 22kHz Tone", 9),
    Field(kDiseqc, "⑪ DiSEqc", 10),
    // The whole width under the list: the LNB line is the longest text in the bold font.
    {kLnbInformation, Text, "2. LNB Information", 10, 196, kFieldX + kFieldWidth - 10,
     kFieldHeight},
    {kLoadFactoryData, PushButton, "Load Factory Data", 10, 214, 80, 14, kHidden},
    {kUpdateFactoryData, PushButton, "Update Factory Data", 95, 214, 85, 14, kHidden},
    {kLcdDisplayFont, PushButton, "LCD Display Font", 190, 214, 80, 14},
};

}  // namespace

constinit const DialogTemplate kAdministratorTemplate{
    administrator::kTemplateId, "", 280, 235, "Verdana", 8, kDialogChild, kControls};

}  // namespace orv
