// A DialogTemplate as an in-memory extended dialog template (DLGTEMPLATEEX and its items), for
// CreateDialogIndirectParamW: the dialog manager then places the controls in dialog units of
// the template's font.
#pragma once

#include "platform/win32/windows_headers.h"

#include <vector>

#include "platform/dialog_template.h"
#include "platform/win32/dialog_face.h"

namespace orv {

// The template's words with its font in `face`; the vector's storage is DWORD-aligned as the
// dialog manager needs.
std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& tmpl, const DialogFace& face);

// The point size of the dialog's font: the template's, else 8.
inline int DialogFontPoints(const DialogTemplate& tmpl) {
    return tmpl.fontPoints > 0 ? tmpl.fontPoints : 8;
}

// The window styles of a dialog of `style` (kDialog...).
DWORD DialogWindowStyle(uint32_t style);

}  // namespace orv
