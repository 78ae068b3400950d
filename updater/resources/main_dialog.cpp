/*
 * Lays out the main window as constant data: one row of serial controls, wrapped by the exported
 * template with caption, size and font.
 */
#include "updater/resources/main_dialog.h"

#include "updater/resources/dialog_font.h"

namespace orv {

namespace {

using enum ControlKind;

// The update page (dialog 140) fills the area below the serial group.
constexpr ControlTemplate kControls[] = {
    {kNoId, GroupBox, "Serial Communication", 6, 4, 268, 34},
    {tembrik_dlg::kPortCombo, DropList, "", 16, 17, 80, 80, kVScroll},
    {tembrik_dlg::kRefreshButton, PushButton, "Reflesh", 102, 16, 40, 15},
    {tembrik_dlg::kConnectionIndicator, Placeholder, "", 148, 16, 50, 15},
    {tembrik_dlg::kConnectButton, PushButton, "Connect", 204, 16, 60, 15},
};

}  // namespace

// The serial group ends at y = 38, so 192 of the 230 units remain for the update page, which is
// 182 high.
const DialogTemplate kTembrikDialogTemplate = {
    tembrik_dlg::kDialogId,
    "TVRO Software Updater",
    280,
    230,
    kTembrikFontFace,
    kTembrikFontPoints,
    kDialogSystemMenu | kDialogMinimizeBox | kDialogCaption,
    kControls,
};

}  // namespace orv
