/*
 * Lays out the About box as constant data, a control table wrapped by the exported template.
 */
#include "updater/resources/about_dialog.h"

#include "updater/resources/dialog_font.h"
#include "updater/resources/images.h"

namespace orv {

namespace {

using enum ControlKind;

// The button ends at x = 154, which leaves 10 units to the right edge, the same as the icon's left
// margin.
constexpr ControlTemplate kControls[] = {
    {kNoId, Picture, kTembrikIconResource, 10, 10, 16, 16},
    {kNoId, Text, "Tembrik, 버전 1.0", 34, 13, 100, 10},
    {tembrik_about::kOkButton, DefaultPushButton, "확인", 104, 34, 50, 15, kGroupStart},
};

}  // namespace

const DialogTemplate kTembrikAboutTemplate = {
    tembrik_about::kDialogId,
    "Tembrik 정보",
    164,
    56,
    kTembrikFontFace,
    kTembrikFontPoints,
    kDialogSystemMenu | kDialogCaption,
    kControls,
};

}  // namespace orv
