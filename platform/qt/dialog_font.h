// The dialog font of a template and the dialog units it defines.
#pragma once

#include <QFont>

#include "platform/dialog_units.h"

namespace orv {

// Used wherever a template's face is not installed and has no stand-in of its own.
inline constexpr const char* kFallbackFontFace = "DejaVu Sans";

bool IsFontInstalled(const QString& family);
// The template's face when installed; else its stand-in (a face of similar width and weight,
// such as a condensed bold face for a narrow semibold one), else the fallback face.
QFont DialogFont(const char* face, int points);
DialogUnits MeasureDialogUnits(const QFont& font);

}  // namespace orv
