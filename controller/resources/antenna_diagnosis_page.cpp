/*
 * Builds the diagnosis and antenna move page as a constant table of controls wrapped in one
 * template. The left half pairs ten item labels with a lamp column; the right half holds position
 * readouts, target edits and step buttons. Item labels are placed by formula, the rest by fixed
 * dialog units counted from the page's corner, not from the enclosing group box.
 */
#include "controller/resources/antenna_diagnosis_page.h"

namespace orv {
namespace {

using enum ControlKind;
using namespace antenna_diagnosis;

// A text style, not a place: the three current position readouts share it.
constexpr uint32_t kPosition = kAlignCenter | kBorder;

// The item labels sit right of the lamp column, one item every 15 units from the anchor's row.
constexpr int kItemLabelX = 34;
constexpr int kFirstItemLabelY = 47;
constexpr int kItemPitch = 15;

// Items count from 1 but kItemNames from 0, so kItemNames[9] goes with item 10 and lands at 47 +
// 15 * 9 = 182. An eleventh would end at 205, just above the legend at 207.
constexpr ControlTemplate ItemLabel(const char* text, int item) {
    return {kNoId, Text, text, kItemLabelX, kFirstItemLabelY + kItemPitch * (item - 1), 100, 8};
}

constexpr ControlTemplate kControls[] = {
    {kNoId, GroupBox, "Antenna Antenna_Diagnosis", 7, 7, 135, 211},
    {kStartStop, PushButton, "Diagnosis Start", 15, 20, 119, 14},
    {kLampAnchor, Placeholder, "", 20, 45, 12, 12},
    ItemLabel(kItemNames[0], 1),
    ItemLabel(kItemNames[1], 2),
    ItemLabel(kItemNames[2], 3),
    ItemLabel(kItemNames[3], 4),
    ItemLabel(kItemNames[4], 5),
    ItemLabel(kItemNames[5], 6),
    ItemLabel(kItemNames[6], 7),
    ItemLabel(kItemNames[7], 8),
    ItemLabel(kItemNames[8], 9),
    ItemLabel(kItemNames[9], 10),
    {kNoId, Text, "Test", 34, 207, 28, 8},
    {kNoId, Text, "PASS", 68, 207, 28, 8},
    {kNoId, Text, "FAIL", 103, 207, 28, 8},

    {kNoId, GroupBox, "Antenna Move", 147, 7, 126, 211},
    {kNoId, GroupBox, "Current Position", 153, 20, 114, 44},
    {kNoId, Text, "AZ", 160, 32, 32, 8, kAlignCenter},
    {kNoId, Text, "EL", 196, 32, 32, 8, kAlignCenter},
    {kNoId, Text, "Skew", 232, 32, 32, 8, kAlignCenter},
    {kCurrentAzimuth, Text, "", 160, 43, 32, 12, kPosition},
    {kCurrentElevation, Text, "", 196, 43, 32, 12, kPosition},
    {kCurrentSkew, Text, "", 232, 43, 32, 12, kPosition},

    {kNoId, GroupBox, "Go to Position", 153, 70, 114, 58},
    {kNoId, Text, "AZ", 160, 82, 32, 8, kAlignCenter},
    {kNoId, Text, "EL", 196, 82, 32, 8, kAlignCenter},
    {kTargetAzimuth, Edit, "", 160, 92, 32, 12, kAlignCenter, 5},
    {kTargetElevation, Edit, "", 196, 92, 32, 12, kAlignCenter, 5},
    {kGoToPosition, PushButton, "Go to Position", 160, 109, 100, 14},

    {kNoId, GroupBox, "Antenna Move Step", 153, 134, 114, 68},
    {kNoId, Text, "AZ", 159, 149, 22, 8},
    {kAzimuthStep, Edit, "", 183, 147, 30, 12, kAlignCenter, 5},
    {kAzimuthCcw, PushButton, "CCW", 216, 147, 22, 12},
    {kAzimuthCw, PushButton, "CW", 240, 147, 22, 12},
    {kNoId, Text, "EL", 159, 167, 22, 8},
    {kElevationStep, Edit, "", 183, 165, 30, 12, kAlignCenter, 5},
    {kElevationUp, PushButton, "UP", 216, 165, 22, 12},
    {kElevationDown, PushButton, "DN", 240, 165, 22, 12},
    {kNoId, Text, "Skew", 159, 185, 22, 8},
    {kSkewStep, Edit, "", 183, 183, 30, 12, kAlignCenter, 5},
    {kSkewMinus, PushButton, "-", 216, 183, 22, 12},
    {kSkewPlus, PushButton, "+", 240, 183, 22, 12},
};

}  // namespace

// The header's extern declaration gives this const object external linkage; constinit rejects an
// initializer that would have to run at start-up.
constinit const DialogTemplate kAntennaDiagnosisTemplate{
    antenna_diagnosis::kTemplateId, "", 280, 225, "Verdana", 8, kDialogChild, kControls};

}  // namespace orv
