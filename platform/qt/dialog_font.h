// The dialog font of a template and the dialog units it defines.
#pragma once

#include <QFont>

#include "platform/dialog_units.h"
#include "platform/font_stand_ins.h"

namespace orv {

bool IsFontInstalled(const QString& family);
// The template's face when installed; else its stand-in (platform/font_stand_ins.h), else the
// fallback face.
QFont DialogFont(const char* face, int points);
DialogUnits MeasureDialogUnits(const QFont& font);

}  // namespace orv
