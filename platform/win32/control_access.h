// Operations on one native control by kind: texts, entries of combo and list boxes, edits and
// check marks. The window layer's own semantics where the native ones differ: sorted entries
// keep the same order on every system, filling a box selects nothing.
#pragma once

#include <string>

#include "platform/dialog_backend.h"
#include "platform/win32/dialog_state.h"

namespace orv {

std::wstring WindowText(HWND hwnd);

void SetControlText(const Control& control, const std::string& text);
std::string ControlText(const Control& control);

bool IsCombo(const Control& control);
bool IsList(const Control& control);
// Count and selection of entries: platform/dialog_backend.h.
// `index` -1 appends; -1 when the index is out of range or the control has no entries.
int InsertItem(const Control& control, int index, const std::string& text);
// In sorted order for a sorted box, else at the end.
int AddItem(const Control& control, const std::string& text);
void ResetItems(const Control& control);
std::string ItemText(const Control& control, int index);

// Edits: the text replaces the selection, so that the edit's limit holds.
void ReplaceEdit(const Control& control, const std::string& text);
void AppendEdit(const Control& control, const std::string& text);
void InsertEdit(const Control& control, const std::string& text);

}  // namespace orv
