// The face and weight a dialog's font is made in: the template's face where it is installed,
// else its stand-in (platform/font_stand_ins.h) where that is, else the template's face for the
// system to substitute.
#pragma once

#include "platform/win32/windows_headers.h"

#include <string>

#include "platform/dialog_template.h"

namespace orv {

struct DialogFace {
    std::string face;  // UTF-8
    int weight;
};

// Whether a face of exactly that name is installed.
bool IsFaceInstalled(const std::string& face);

DialogFace ChooseDialogFace(const DialogTemplate& tmpl);

}  // namespace orv
