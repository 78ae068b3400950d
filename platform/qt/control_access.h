// Reading and changing controls whatever widget stands behind them.
#pragma once

#include <QString>

#include "platform/dialog_backend.h"
#include "platform/qt/dialog_state.h"

namespace orv {

// Window text: a button's or static's caption, an edit's content ("\r\n" line breaks), an
// editable combo's edit text. A drop-down list shows the entry that matches the text (exactly,
// else the first that begins with it, ignoring case) and keeps its selection when none does.
// A list box's text is its selected entry.
void SetControlText(const Control& control, const QString& text);
QString ControlText(const Control& control);

// Combo and list boxes (count and selection: platform/dialog_backend.h); every call is a no-op
// (or -1, 0, "") on other controls.
void ResetItems(const Control& control);
int AddItem(const Control& control, const QString& text);  // sorted boxes insert in order
int InsertItem(const Control& control, int index, const QString& text);  // -1 appends
QString ItemText(const Control& control, int index);
// Data of one entry in a role (Qt::ToolTipRole, ...); nothing for an index without entry.
void SetItemData(const Control& control, int index, int role, const QString& value);
QString ItemData(const Control& control, int index, int role);

// Edits: replace all text, or append at the end; the caret ends after the new text.
void ReplaceEdit(const Control& control, const QString& text);
void AppendEdit(const Control& control, const QString& text);
// Edits: insert at the caret in place of the selection; the caret ends after the new text.
void InsertEdit(const Control& control, const QString& text);

// Radio buttons and check boxes. Unchecking a radio button leaves its group without a check.
void SetChecked(const Control& control, bool checked);
bool Checked(const Control& control);

}  // namespace orv
