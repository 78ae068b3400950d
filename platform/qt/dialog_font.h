// The dialog font of a template and the dialog units it defines.
#pragma once

#include <QFont>

#include "platform/dialog_units.h"

namespace orv {

// Used wherever a template's face is not installed.
inline constexpr const char* kFallbackFontFace = "DejaVu Sans";

bool IsFontInstalled(const QString& family);
QFont DialogFont(const char* face, int points);
DialogUnits MeasureDialogUnits(const QFont& font);

}  // namespace orv
