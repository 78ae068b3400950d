// The tooltips of a dialog: one tooltip window per dialog, with a tool per control, per lamp
// and per list whose entries have tooltips (their text asked for when shown).
#pragma once

#include "platform/win32/windows_headers.h"

#include <string>

#include "platform/win32/dialog_state.h"

namespace orv {

// The tooltip of a control, of a lamp slot, and the tool of a list's entries; empty texts
// remove the tool.
void SetControlToolTip(DialogState& state, HWND control, const std::string& text);
void SetLampToolTip(DialogState& state, int slot, const Lamp& lamp);
void AddEntryToolTips(DialogState& state, HWND list);

// A combo box's own tooltip would cover its dropped list (and the tooltips of the list's
// entries): it hides when the list drops (`dropped`) and comes back with the control's text
// (state.toolTipTexts) when the list closes.
void SetComboToolTipDropped(DialogState& state, HWND combo, int id, bool dropped);

}  // namespace orv
