/*
 * Describes the main window as a table of controls and wraps it, with title, size, font and window
 * style, in the template other code refers to. Captions carry kNoId, while controls the program
 * addresses carry a number that must equal its constant in main_dlg, such as 1039 for kPortCombo.
 * The lamp captions come from main_dlg::kStatusLampNames, so their wording is changed in the
 * header and their places here.
 */
#include "controller/resources/main_dialog.h"

namespace orv {

namespace {

using enum ControlKind;

// Entries are positional, so the port list spells out kStyleNone and 0 to reach its items, one
// string split by line breaks. Value fields start blank, and Target Change starts disabled. Lamp
// captions step by 15 units from 217, two below the placeholder 1011 at 215; caption 4, "Antenna
// Stop / Setup", stands at 217 + 15 * 4 = 277 and belongs to state 2 + 4 = 6. Right of x = 200 the
// table leaves the space between the list's end at 52 and the version line at 286 empty.
constexpr ControlTemplate kControls[] = {
    {1039, DropList, "", 38, 24, 37, 20, kStyleNone, 0,
     "COM1\nCOM2\nCOM3\nCOM4\nCOM5\nCOM6\nCOM7\nCOM8\nCOM9"},
    {1001, PushButton, "Connect", 145, 23, 42, 16},
    {kNoId, GroupBox, "Serial Communication", 10, 10, 180, 35},
    {1044, PushButton, "Antenna Restart", 20, 153, 50, 20, kMultiline},
    {1045, PushButton, "Setup Mode", 75, 153, 50, 20, kMultiline},
    {1046, PushButton, "  Target    Change", 130, 153, 50, 20, kMultiline | kDisabled},
    {kNoId, GroupBox, "Target Satellite Information(Search＆Tracking)", 10, 50, 180, 129},
    {kNoId, Text, "Change SAT :", 14, 76, 47, 8, kAlignRight},
    {kNoId, Text, "Local Freq. :", 81, 129, 45, 8, kAlignRight},
    {kNoId, Text, "Signal:", 16, 141, 25, 8, kAlignRight},
    {1042, Text, "", 132, 129, 23, 8},
    {kNoId, Text, "MHz", 156, 129, 15, 8},
    {1043, Text, "", 45, 141, 20, 8, kAlignCenter},
    {kNoId, GroupBox, "Antenna Status", 72, 185, 118, 125},
    {1011, Placeholder, "", 85, 215, 12, 12},
    {1048, PushButton, "   Load   Default Data", 15, 220, 50, 25, kMultiline},
    {1009, PushButton, "Factory Setting", 15, 280, 50, 25, kMultiline},
    {1013, ListBox, "", 200, 7, 200, 45},
    {kNoId, Text, "Serial", 16, 23, 20, 8, kAlignCenter},
    {1038, Placeholder, "", 108, 23, 35, 16},
    {kNoId, Text, main_dlg::kStatusLampNames[0], 101, 217, 76, 8},
    {kNoId, Text, main_dlg::kStatusLampNames[1], 101, 232, 76, 8},
    {kNoId, Text, main_dlg::kStatusLampNames[2], 101, 247, 76, 8},
    {kNoId, Text, main_dlg::kStatusLampNames[3], 101, 262, 76, 8},
    {kNoId, Text, main_dlg::kStatusLampNames[4], 101, 277, 86, 8},
    {kNoId, Text, main_dlg::kStatusLampNames[5], 101, 292, 76, 8},
    {1047, PushButton, "Get Antenna Information", 15, 190, 50, 25, kMultiline},
    {1037, DropList, "", 65, 75, 90, 120},
    {kNoId, Text, "Pol＆Band :", 81, 105, 45, 8, kAlignRight},
    {1050, Text, "", 132, 105, 27, 8},
    {kNoId, Text, "DiSEqc :", 81, 117, 45, 8, kAlignRight},
    {1051, Text, "", 132, 117, 54, 8},
    {1049, PushButton, "Update Default Data", 15, 250, 50, 25, kMultiline},
    {kNoId, Text, "Antenna Connect", 101, 202, 76, 8},
    {kNoId, Text, "NID:", 20, 129, 20, 8, kAlignRight},
    {kNoId, Text, "Freq:", 20, 109, 20, 8, kAlignRight},
    {kNoId, Text, "SR:", 20, 119, 20, 8, kAlignRight},
    {1089, Text, "", 45, 119, 25, 8},
    {1090, Text, "", 45, 129, 25, 8},
    {kNoId, GroupBox, "Transponder", 15, 90, 60, 50},
    {kNoId, Text, "Verification :", 81, 93, 45, 8, kAlignRight},
    {1052, Text, "", 132, 93, 54, 8},
    {1053, Text, "", 132, 141, 54, 8},
    {1087, Text, "", 20, 100, 50, 8, kAlignCenter},
    {1088, Text, "", 45, 109, 25, 8},
    {1054, Text, "", 158, 105, 27, 8},
    {kNoId, Text, "Target SAT :", 16, 63, 45, 8, kAlignRight},
    {1091, Text, "", 67, 62, 120, 8},
    {1092, Text, "Antenna PC Controller Ver 2.13", 228, 286, 239, 24, kAlignRight},
    {1055, Text, "", 159, 77, 25, 8},
    {kNoId, Text, "Receiver :", 81, 141, 45, 8, kAlignRight},
    {1012, Placeholder, "", 85, 200, 12, 12},
    {kNoId, Text, "Port", 16, 32, 20, 8, kAlignCenter},
    {1002, PushButton, "Reflesh", 77, 23, 29, 16},
};

}  // namespace

// Values follow the field order of DialogTemplate: id, title, width, height, font, font size,
// style, controls. The extern declaration in the header gives this const object external linkage;
// without it the name would stay local to this file.
const DialogTemplate kMainDialogTemplate = {
    main_dlg::kDialogId,
    "ORVANEL",
    480,
    317,
    "Verdana",
    8,
    kDialogSystemMenu | kDialogMinimizeBox | kDialogCaption,
    kControls,
};

}  // namespace orv
