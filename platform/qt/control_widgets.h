// Widgets for the controls whose look or behaviour Qt's own widgets do not give: wrapping push
// button captions, dialog-style group boxes, radio buttons that only the program checks,
// placeholders that show a display list, and edits that turn typed letters into capitals.
#pragma once

#include <QGroupBox>
#include <QLabel>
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

// Typed letters reach `edit` (a line or multi-line edit) as capitals. Only typing is converted:
// text the program sets, and pasted text, stay as they are.
void ConvertTypingToUpperCase(QWidget* edit);

}  // namespace orv
