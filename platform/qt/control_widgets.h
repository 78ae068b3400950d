// Widgets for the controls whose look or behaviour Qt's own widgets do not give: wrapping push
// button captions, dialog-style group boxes, radio buttons that only the program checks,
// placeholders that show a display list, and edits that turn the operator's letters into
// capitals.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "platform/display_list.h"

namespace orv {

// A push button whose caption wraps at blanks onto further lines when one line is too narrow.
class PushButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A drop-down list whose closed box shows the beginning of a long entry and an ellipsis, never a
// text cut off without a sign.
class DropListCombo : public QComboBox {
  public:
    using QComboBox::QComboBox;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A group box as dialogs draw it: a frame whose top line runs through the middle of the title.
class GroupBox : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A radio button that an operator's click leaves as it is: it still reports the click, and the
// program decides whether it becomes checked.
class ManualCheckRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
};

// A placeholder: an empty static that shows the display list it was given, over its own look.
class PlaceholderLabel : public QLabel {
  public:
    using QLabel::QLabel;

    void SetDisplayList(DisplayList list);
    const DisplayList* ShownList() const { return m_List ? &*m_List : nullptr; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<DisplayList> m_List;
};

// A multi-line edit whose pasted and dropped text arrives in capitals (see ForceUpperCase).
class UpperCasePlainTextEdit : public QPlainTextEdit {
  public:
    using QPlainTextEdit::QPlainTextEdit;

  protected:
    void insertFromMimeData(const QMimeData* source) override;
};

// The kUpperCase rule on `edit`, a QLineEdit or an UpperCasePlainTextEdit: whatever the operator
// enters reaches it in capitals, whichever way it comes (typed, from an input method, pasted,
// dropped). Text the program sets stays as it is.
void ForceUpperCase(QWidget* edit);

// The program's `text` into `edit` at the caret, in place of the selection and within the length
// limit, as QLineEdit::insert puts it; the rules for the operator's text leave it as it is.
void InsertProgramText(QLineEdit* edit, const QString& text);

}  // namespace orv
