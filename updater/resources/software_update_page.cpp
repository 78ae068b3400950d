/*
 * Lays out the update page as constant data, a control table wrapped by the exported template.
 * Controls the program addresses carry their own ids; fixed labels and the frame share kNoId, so
 * an id lookup can't tell them apart.
 */
#include "updater/resources/software_update_page.h"

#include "updater/resources/dialog_font.h"

namespace orv {

namespace {

using enum ControlKind;
using namespace software_update;

// The file list's 80 units count its opened list; closed it ends near y = 44, just above the
// button row at 48.
constexpr ControlTemplate kControls[] = {
    {kNoId, GroupBox, "Antenna Software Update", 2, 2, 264, 178},
    {kAcuIndicator, Placeholder, "", 12, 16, 10, 10},
    {kNoId, Text, "ACU Flash File", 26, 17, 64, 9},
    {kAntennaIndicator, Placeholder, "", 96, 16, 10, 10},
    {kNoId, Text, "Antenna Flash File", 110, 17, 76, 9},
    {kNoId, Text, "Ver.", 200, 17, 16, 9, kAlignRight},
    {kVersion, Text, "", 220, 15, 38, 12, kAlignCenter | kSunken | kVCenter},
    {kFileList, ComboBox, "", 12, 32, 246, 80, kAlignRight | kVScroll},
    {kSelectFileButton, PushButton, "Select Flash Hexfile", 12, 48, 80, 15},
    {kProgress, Progress, "", 98, 50, 88, 11},
    {kProgramUpdateButton, PushButton, "Program Update", 192, 48, 66, 15},
    {kNoId, Text, "Status Log Output", 12, 70, 90, 9},
    {kStatusLog, Edit, "", 12, 81, 246, 76, kMultiline | kVScroll},
    {kClearLogButton, PushButton, "Clear Log", 198, 161, 60, 14},
};

}  // namespace

const DialogTemplate kSoftwareUpdateTemplate = {
    kDialogId, "", 268, 182, kTembrikFontFace, kTembrikFontPoints, kDialogChild, kControls,
};

}  // namespace orv
