/*
 * Describes the About box as constant data: a table places the icon, the program name and the
 * confirm button, and the dialog template combines it with the window's size, font and style.
 */
#include "controller/resources/about_dialog.h"

#include "controller/resources/images.h"

namespace orv {

namespace {

using enum ControlKind;

constexpr ControlTemplate kControls[] = {
    {kNoId, Picture, kProgramIconResource, 14, 14, 21, 20},
    {kNoId, Text, "Orvanel, 버전 1.0", 44, 20, 110, 8},
    {about_dlg::kOkButton, DefaultPushButton, "확인", 120, 42, 50, 14, kGroupStart},
};

}  // namespace

const DialogTemplate kAboutDialogTemplate = {
    about_dlg::kDialogId,
    "QUIRVANT TVRO ANTENNA",
    180,
    64,
    "Verdana",
    8,
    kDialogSystemMenu | kDialogCaption,
    kControls,
};

}  // namespace orv
