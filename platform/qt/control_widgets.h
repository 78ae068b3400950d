// Widgets for the controls whose look or behaviour Qt's own widgets do not give: wrapping push
// button captions, dialog-style group boxes, radio buttons that only the program checks, and
// edits that turn typed letters into capitals.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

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

// Typed letters reach `edit` (a line or multi-line edit) as capitals. Only typing is converted:
// text the program sets, and pasted text, stay as they are.
void ConvertTypingToUpperCase(QWidget* edit);

}  // namespace orv
