/*
 * Lays out the antenna information page as a constant table: read-only label and value rows on the
 * left, parameter edits with one set button on the right. Small constexpr helpers turn a row into
 * coordinates, so a label and its partner stay aligned as long as both get the same row. The ids
 * are unique within this page but not across pages: 1078 is the type field here and the current
 * azimuth on the diagnosis page.
 */
#include "controller/resources/antenna_information_page.h"

namespace orv {
namespace {

using enum ControlKind;
using namespace antenna_information;

// Left half: a label and its value field per row.
constexpr int kInfoRowPitch = 14;

// Takes y itself rather than a row number because two groups with different starting heights share
// it. The label ends at x 65, two units before its value field.
constexpr ControlTemplate InfoLabel(const char* text, int y) {
    return {kNoId, Text, text, 13, y, 52, 8};
}
// The text starts empty and the id lets the value be filled in later. The field ends at x 149,
// inside the group box edge at 152.
constexpr ControlTemplate InfoField(int id, int y) {
    return {id, Text, "", 67, y, 82, 8};
}

// Right half: a label of up to two lines and its edit per row.
constexpr int kParameterRowPitch = 22;

// Rows count from 0. The height of 16 leaves room for a caption that wraps to two lines, and row 6
// ends at 20 + 132 + 16 = 168, above the button at 176.
constexpr ControlTemplate ParameterLabel(const char* text, int row) {
    return {kNoId, Text, text, 163, 20 + kParameterRowPitch * row, 74, 16};
}
// Starts 2 units lower than its label because it is 4 units shorter, which puts both on the same
// middle line: 28 for row 0. The limit is the number of characters the edit accepts.
constexpr ControlTemplate ParameterEdit(int id, int row, int limit) {
    return {id, Edit, "", 240, 22 + kParameterRowPitch * row, 26, 12, kAlignCenter, limit};
}

// The six product rows run from 20 to 90 and end at 98, inside the box edge at 104. Another row
// would start on that edge, so adding one means enlarging the box and moving the group below.
constexpr int kProductY = 20;
constexpr int kAntennaY = 123;

constexpr ControlTemplate kControls[] = {
    {kNoId, GroupBox, "Product Information", 7, 7, 145, 97},
    InfoLabel("Antenna Model", kProductY),
    InfoField(kModel, kProductY),
    InfoLabel("Antenna Type", kProductY + kInfoRowPitch),
    InfoField(kType, kProductY + kInfoRowPitch),
    InfoLabel("Serial Number", kProductY + 2 * kInfoRowPitch),
    InfoField(kSerialNumber, kProductY + 2 * kInfoRowPitch),
    InfoLabel("Ant S/W Ver.", kProductY + 3 * kInfoRowPitch),
    InfoField(kAntennaSoftwareVersion, kProductY + 3 * kInfoRowPitch),
    InfoLabel("ACU S/W Ver.", kProductY + 4 * kInfoRowPitch),
    InfoField(kAcuSoftwareVersion, kProductY + 4 * kInfoRowPitch),
    InfoLabel("Library Ver.", kProductY + 5 * kInfoRowPitch),
    InfoField(kLibraryVersion, kProductY + 5 * kInfoRowPitch),

    {kNoId, GroupBox, "Antenna Information", 7, 110, 145, 86},
    InfoLabel("Antenna Power", kAntennaY),
    InfoField(kAntennaPower, kAntennaY),
    InfoLabel("ACU Power", kAntennaY + kInfoRowPitch),
    InfoField(kAcuPower, kAntennaY + kInfoRowPitch),
    InfoLabel("RECEIVER", kAntennaY + 2 * kInfoRowPitch),
    InfoField(kReceiver, kAntennaY + 2 * kInfoRowPitch),
    InfoLabel("Continent", kAntennaY + 3 * kInfoRowPitch),
    InfoField(kContinent, kAntennaY + 3 * kInfoRowPitch),
    InfoLabel("Region", kAntennaY + 4 * kInfoRowPitch),
    InfoField(kRegion, kAntennaY + 4 * kInfoRowPitch),

    {kNoId, GroupBox, "Parameter Setting", 157, 7, 116, 189},
    ParameterLabel("Tracking Scale", 0),
    ParameterEdit(kTrackingScale, 0, 4),
    ParameterLabel("Detect Level Threshold", 1),
    ParameterEdit(kDetectLevelThreshold, 1, 4),
    ParameterLabel("Tracking Level Threshold", 2),
    ParameterEdit(kTrackingLevelThreshold, 2, 4),
    ParameterLabel("EL Adjust", 3),
    ParameterEdit(kElAdjust, 3, 4),
    ParameterLabel("Skew Adjust", 4),
    ParameterEdit(kSkewAdjust, 4, 4),
    ParameterLabel("Signal lost time", 5),
    ParameterEdit(kSignalLostTime, 5, 3),
    ParameterLabel("Antenna Break Time", 6),
    ParameterEdit(kAntennaBreakTime, 6, 3),
    {kSetParameters, PushButton, "Set Parameters", 165, 176, 100, 16},
};

}  // namespace

// Built at compile time, which constinit enforces, so no start-up code has to run before the
// template can be used.
constinit const DialogTemplate kAntennaInformationTemplate{
    antenna_information::kTemplateId, "", 280, 235, "Verdana", 8, kDialogChild, kControls};

}  // namespace orv
