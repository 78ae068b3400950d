#include "platform/qt/control_widgets.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "platform/qt/conversions.h"
#include "platform/text_fit.h"

namespace orv {

void PushButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                         isEnabled(), caption, QPalette::ButtonText);
}

void DropListCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn one pixel in from each side of the edit field.
    const int room = field.width() - 2;
    const QFontMetrics metrics = fontMetrics();
    option.currentText = ToQString(
        ElideEnd(option.currentText.toStdString(), room, [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(ToQString(text));
        }));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void GroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(0, top, width() - 1, height() - top - 1);
    if (title().isEmpty()) {
        return;
    }
    const int indent = metrics.averageCharWidth();
    const QRect label(indent, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    painter.fillRect(label, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, title());
}

namespace {

// Character by character, so that the text keeps its length (and the edit its limit).
QString UpperCase(QString text) {
    for (QChar& c : text) {
        c = c.toUpper();
    }
    return text;
}

// Passes key presses and input method commits on with their letters in capitals.
class UpperCaseTyping : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const QString upper = UpperCase(key->text());
            if (upper != key->text()) {
                QKeyEvent converted(QEvent::KeyPress, key->key(), key->modifiers(), upper,
                                    key->isAutoRepeat(), key->count());
                QCoreApplication::sendEvent(watched, &converted);
                return true;
            }
        } else if (event->type() == QEvent::InputMethod) {
            auto* input = static_cast<QInputMethodEvent*>(event);
            const QString upper = UpperCase(input->commitString());
            if (upper != input->commitString()) {
                input->setCommitString(upper, input->replacementStart(),
                                       input->replacementLength());
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void ConvertTypingToUpperCase(QWidget* edit) {
    edit->installEventFilter(new UpperCaseTyping(edit));
}

}  // namespace orv
