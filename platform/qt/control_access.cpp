/*
 * Gives labels, buttons, edits, combo boxes and list boxes one set of read and write functions.
 * Each tries qobject_cast on the control's widget until a type fits, and does nothing or returns
 * an empty value when none does. AddItem picks the place of a new entry and InsertItem checks it
 * and inserts. Changes to the entries or the selection of combo and list boxes block the widget's
 * signals, so that the program's own changes are not reported as the operator's picks.
 */
#include "platform/qt/control_access.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

#include "platform/qt/control_widgets.h"

namespace orv {

namespace {

// Multi-line edits hold "\n" internally; the programs' texts break lines with "\r\n".
QString ToEditLines(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
// Expects bare "\n" breaks, as toPlainText returns them; a text that already had "\r\n" would come
// out with "\r\r\n".
QString FromEditLines(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The first entry equal to `text`, else the first that begins with it (case ignored), or -1.
int FindEntry(const QComboBox* combo, const QString& text) {
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    // A separate pass, so that an exact match further down wins: with the entries "COM10" and
    // "COM1", the text "COM1" picks index 1. An empty text picks the first entry unless an empty
    // one exists, as any text begins with it.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return -1;
}

// Where a sorted box puts `text`: after every entry that does not sort after it.
template <typename TextAt>
int SortedPosition(int count, const QString& text, TextAt textAt) {
    int index = 0;
    // Relies on the entries being in order already, since the scan stops at the first one that
    // sorts after the text. With "alpha", "Beta" and "gamma", the text "beta" goes to index 2,
    // behind its equal.
    while (index < count && textAt(index).compare(text, Qt::CaseInsensitive) <= 0) {
        ++index;
    }
    return index;
}

}  // namespace

// A list box matches none of the casts here, so setting a text does not move its selection.
void SetControlText(const Control& control, const QString& text) {
    QWidget* w = control.widget;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        box->setTitle(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        edit->setPlainText(ToEditLines(text));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker blocker(combo);
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else if (const int index = FindEntry(combo, text); index >= 0) {
            combo->setCurrentIndex(index);
        }
    }
}

QString ControlText(const Control& control) {
    QWidget* w = control.widget;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(w)) {
        return label->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        return box->title();
    }
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        return line->text();
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        return FromEditLines(edit->toPlainText());
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        return combo->currentText();
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        return list->currentItem() != nullptr ? list->currentItem()->text() : QString();
    }
    return {};
}

void ResetItems(const Control& control) {
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        const QSignalBlocker blocker(combo);
        combo->clear();
    } else if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        // Clearing changes the current row, which would otherwise reach the selection callback
        // through currentRowChanged.
        const QSignalBlocker blocker(list);
        list->clear();
    }
}

int AddItem(const Control& control, const QString& text) {
    // Without kSorted the entry goes to the end, for which -1 is InsertItem's mark.
    if ((control.style & kSorted) == 0) {
        return InsertItem(control, -1, text);
    }
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        return InsertItem(
            control,
            SortedPosition(combo->count(), text, [combo](int i) { return combo->itemText(i); }),
            text);
    }
    if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        return InsertItem(
            control,
            SortedPosition(list->count(), text, [list](int i) { return list->item(i)->text(); }),
            text);
    }
    return -1;
}

// Puts the entry exactly where asked, also in a sorted box, and returns its index, or -1 when it
// was not inserted. A caller that picks its own index in a sorted box can break the order that
// AddItem relies on.
int InsertItem(const Control& control, int index, const QString& text) {
    const int count = ItemCount(control);
    // An index equal to the count is allowed: with three entries, both 3 and -1 append at 3, while
    // 4 is refused.
    if (index < -1 || index > count) {
        return -1;
    }
    const int at = index == -1 ? count : index;
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        const QSignalBlocker blocker(combo);
        const int selected = combo->currentIndex();
        combo->insertItem(at, text);
        // A box that had no selection keeps none (Qt would select the first entry added).
        if (selected < 0) {
            combo->setCurrentIndex(-1);
        }
        return at;
    }
    if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        const QSignalBlocker blocker(list);
        list->insertItem(at, text);
        return at;
    }
    return -1;
}

int ItemCount(const Control& control) {
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        return combo->count();
    }
    if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        return list->count();
    }
    return 0;
}

int SelectedItem(const Control& control) {
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        return combo->currentIndex();
    }
    if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        // Qt keeps the current item and the selection apart, so an item can be current without
        // being selected; that counts as no selection.
        return list->currentItem() != nullptr && list->currentItem()->isSelected()
                   ? list->currentRow()
                   : -1;
    }
    return -1;
}

void SelectItem(const Control& control, int index) {
    const int target = index >= 0 && index < ItemCount(control) ? index : -1;
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(target);
    } else if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        const QSignalBlocker blocker(list);
        list->setCurrentRow(target);
        if (target < 0) {
            // The highlight is a state of its own beside the current row, so it is cleared
            // separately.
            list->clearSelection();
        }
    }
}

QString ItemText(const Control& control, int index) {
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        return index >= 0 && index < combo->count() ? combo->itemText(index) : QString();
    }
    if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        // The range check comes first because item() returns null for a row that does not exist.
        return index >= 0 && index < list->count() ? list->item(index)->text() : QString();
    }
    return {};
}

void SetItemData(const Control& control, int index, int role, const QString& value) {
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        if (index >= 0 && index < combo->count()) {
            // The combo box takes the value before the role, the list item below the role before
            // the value.
            combo->setItemData(index, value, role);
        }
    } else if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        if (index >= 0 && index < list->count()) {
            list->item(index)->setData(role, value);
        }
    }
}

// Data that was never set is an invalid QVariant, whose toString gives an empty text, so the
// caller cannot tell it from a bad index.
QString ItemData(const Control& control, int index, int role) {
    if (auto* combo = qobject_cast<QComboBox*>(control.widget)) {
        return index >= 0 && index < combo->count() ? combo->itemData(index, role).toString()
                                                    : QString();
    }
    if (auto* list = qobject_cast<QListWidget*>(control.widget)) {
        return index >= 0 && index < list->count() ? list->item(index)->data(role).toString()
                                                   : QString();
    }
    return {};
}

void ReplaceEdit(const Control& control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(control.widget)) {
        line->setText(text);  // the caret ends after the text; typing filters do not apply
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control.widget)) {
        QTextCursor cursor = edit->textCursor();
        // textCursor returns a copy, so the edit's own caret is placed only when setTextCursor
        // hands the copy back. Inserting over the selected document replaces its content and keeps
        // the undo history, which setPlainText would discard.
        cursor.select(QTextCursor::Document);
        cursor.insertText(ToEditLines(text));
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    } else {
        SetControlText(control, text);
    }
}

void AppendEdit(const Control& control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(control.widget)) {
        line->setText(line->text() + text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control.widget)) {
        QTextCursor cursor = edit->textCursor();
        // Moving the copy to the end drops any selection in it, so the insertion replaces nothing.
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(ToEditLines(text));
        edit->setTextCursor(cursor);
        edit->ensureCursorVisible();
    }
}

void InsertEdit(const Control& control, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(control.widget)) {
        InsertProgramText(line, text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control.widget)) {
        edit->insertPlainText(ToEditLines(text));
        edit->ensureCursorVisible();
    }
}

// Sets the state without calling the command callback, which hangs on clicked, a signal that
// setChecked does not send. Buttons that cannot be checked are left alone.
void SetChecked(const Control& control, bool checked) {
    auto* button = qobject_cast<QAbstractButton*>(control.widget);
    if (button == nullptr || !button->isCheckable()) {
        return;
    }
    QButtonGroup* group = button->group();
    const bool exclusive = group != nullptr && group->exclusive();
    if (exclusive && !checked) {
        group->setExclusive(false);  // an exclusive group refuses to uncheck its checked button
    }
    button->setChecked(checked);
    // Restored after the change, so that checking one button unchecks the others of the group
    // again.
    if (exclusive && !checked) {
        group->setExclusive(true);
    }
}

bool Checked(const Control& control) {
    auto* button = qobject_cast<QAbstractButton*>(control.widget);
    return button != nullptr && button->isChecked();
}

}  // namespace orv
