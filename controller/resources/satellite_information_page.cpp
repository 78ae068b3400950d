/*
 * Defines the satellite page as a constant control table wrapped in a child dialog template. The
 * twelve transponder edits come from one helper, which keeps their style, width and text limit
 * equal and takes the x position from a column index. The verification, polarisation, tone and
 * DiSEqc radio buttons get their ids by offset from the first id of their group, so a button's
 * place in the group is also its value.
 */
#include "controller/resources/satellite_information_page.h"

namespace orv {
namespace {

using enum ControlKind;
using namespace satellite_information;

// The tests compare an edit's style for equality with this combination, so an added flag fails
// them.
constexpr uint32_t kTransponderStyle = kAlignCenter | kNumber;

// Columns of the transponder grid: frequency, symbol rate, NID.
constexpr int kColumnX[] = {58, 90, 122};
// Columns start 32 units apart, so a width of 28 leaves gaps of 4. The last column ends at 150,
// inside the group box that ends at 157.
constexpr int kColumnWidth = 28;

// TransponderEdit(kVerticalLowFrequency, 0, 95) gives edit 1062 at x 58, y 95, 28 by 12 units,
// with room for five characters. column must be 0 to 2; as the table is constexpr, another value
// fails to compile.
constexpr ControlTemplate TransponderEdit(int id, int column, int y) {
    return {id, Edit, "", kColumnX[column], y, kColumnWidth, 12, kTransponderStyle, 5};
}

// Screen order is not id order: each low band row stands above its high band row, yet has the
// higher ids (1062 against 1059, 1027 against 1024). kGroupStart on a group's first radio button
// parts it from the group before; without it the polarisation and tone buttons, adjacent here,
// would run together. The DiSEqc indicators have no text and stand beside the push buttons that
// name the modes. The 0 before "E\nW" is the text limit, which the tests require to be 0 for
// anything but an edit.
constexpr ControlTemplate kControls[] = {
    {kNoId, GroupBox, "Satellite", 7, 4, 266, 46},
    {kNoId, Text, "Satellite", 15, 19, 35, 8},
    {kSatelliteList, DropList, "", 52, 17, 80, 100},
    {kNoId, Text, "Longitude", 140, 19, 38, 8},
    {kLongitude, Edit, "", 180, 17, 30, 12, kAlignCenter, 5},
    {kHemisphere, DropList, "", 213, 17, 26, 40, kSorted, 0, "E\nW"},
    {kNoId, Text, "Name", 15, 35, 35, 8},
    {kName, Edit, "", 52, 33, 80, 12, kUpperCase, 12},
    {kEditSatelliteInformation, PushButton, "Edit Satellite Information", 140, 32, 125, 14},

    {kNoId, GroupBox, "Transponder", 7, 52, 150, 116},
    {kNoId, Text, "Freq.", kColumnX[0], 63, kColumnWidth, 8, kAlignCenter},
    {kNoId, Text, "Symbol", kColumnX[1], 63, kColumnWidth, 8, kAlignCenter},
    {kNoId, Text, "NID", kColumnX[2], 63, kColumnWidth, 8, kAlignCenter},
    {kNoId, Text, "MHz", kColumnX[0], 72, kColumnWidth, 8, kAlignCenter},
    {kNoId, Text, "KHz", kColumnX[1], 72, kColumnWidth, 8, kAlignCenter},
    {kNoId, Text, "Vertical / RHCP", 13, 84, 100, 8},
    {kNoId, Text, "LowBand", 13, 97, 42, 8},
    TransponderEdit(kVerticalLowFrequency, 0, 95),
    TransponderEdit(kVerticalLowSymbolRate, 1, 95),
    TransponderEdit(kVerticalLowNid, 2, 95),
    {kNoId, Text, "HighBand", 13, 111, 42, 8},
    TransponderEdit(kVerticalHighFrequency, 0, 109),
    TransponderEdit(kVerticalHighSymbolRate, 1, 109),
    TransponderEdit(kVerticalHighNid, 2, 109),
    {kNoId, Text, "Horizontal / LHCP", 13, 126, 100, 8},
    {kNoId, Text, "LowBand", 13, 139, 42, 8},
    TransponderEdit(kHorizontalLowFrequency, 0, 137),
    TransponderEdit(kHorizontalLowSymbolRate, 1, 137),
    TransponderEdit(kHorizontalLowNid, 2, 137),
    {kNoId, Text, "HighBand", 13, 153, 42, 8},
    TransponderEdit(kHorizontalHighFrequency, 0, 151),
    TransponderEdit(kHorizontalHighSymbolRate, 1, 151),
    TransponderEdit(kHorizontalHighNid, 2, 151),

    {kNoId, GroupBox, "Verification", 162, 52, 111, 56},
    {kVerificationFirst, RadioButton, "Signal Level", 170, 63, 95, 10, kGroupStart},
    {kVerificationFirst + 1, RadioButton, "DVB Lock", 170, 73, 95, 10},
    {kVerificationFirst + 2, RadioButton, "DVD Decode", 170, 83, 95, 10},
    {kVerificationFirst + 3, RadioButton, "DSS Decode", 170, 93, 95, 10},

    {kNoId, GroupBox, "Pol ＆ Band", 162, 112, 111, 56},
    {kPolarisationFirst, RadioButton, "Auto", 170, 124, 45, 10, kGroupStart},
    {kPolarisationFirst + 1, RadioButton, "13V", 170, 136, 45, 10},
    {kPolarisationFirst + 2, RadioButton, "18V", 170, 148, 45, 10},
    {kToneFirst, RadioButton, "Auto", 220, 124, 45, 10, kGroupStart},
    {kToneFirst + 1, RadioButton, "0kHz", 220, 136, 45, 10},
    {kToneFirst + 2, RadioButton, "22kHz", 220, 148, 45, 10},

    {kNoId, GroupBox, "DiSEqc", 7, 172, 130, 58},
    {kDiseqcIndicatorFirst, RadioButton, "", 14, 185, 10, 10, kGroupStart | kManualCheck},
    {kDiseqcIndicatorFirst + 1, RadioButton, "", 14, 200, 10, 10, kManualCheck},
    {kDiseqcIndicatorFirst + 2, RadioButton, "", 14, 215, 10, 10, kManualCheck},
    {kDiseqcNotUse, PushButton, "Not Use", 28, 183, 100, 13},
    {kDiseqcChangeBand, PushButton, "Change Band", 28, 198, 100, 13},
    {kDiseqcChangeSatellite, PushButton, "Change Satellite", 28, 213, 100, 13},

    {kNoId, GroupBox, "Local Frequency", 142, 172, 131, 40},
    {kSingleBandLnb, RadioButton, "Single Band", 150, 184, 58, 10, kGroupStart},
    {kUniversalLnb, RadioButton, "Universal LNB", 150, 198, 58, 10},
    {kSingleLocalFrequency, Edit, "", 215, 183, 30, 12, kAlignCenter | kNumber, 5},
    {kNoId, Text, "MHz", 248, 185, 20, 8},
    {kUniversalLocalFrequencies, Text, "", 210, 199, 40, 8, kAlignCenter},
    {kNoId, Text, "MHz", 252, 199, 18, 8},
    {kSetLocalFrequency, PushButton, "Set Local Frequency", 142, 216, 131, 14},
};

}  // namespace

// The controls reach x 273 and y 230, which leaves a small margin within the 280 by 235 page.
constinit const DialogTemplate kSatelliteInformationTemplate{
    satellite_information::kTemplateId, "", 280, 235, "Verdana", 8, kDialogChild, kControls};

}  // namespace orv
