#include "platform/qt/control_widgets.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

#include "platform/qt/display_list_painter.h"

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

void PlaceholderLabel::SetDisplayList(DisplayList list) {
    m_List = std::move(list);
    update();
}

void PlaceholderLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (m_List) {
        QPainter painter(this);
        PaintDisplayList(painter, *m_List);
    }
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

// Passes key presses and input method commits on with their letters in capitals: typing stays
// an ordinary edit, with its undo step.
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
                                    key->isAutoRepeat(), static_cast<quint16>(key->count()));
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

// Set on a line edit while the program inserts text, which the operator's rules pass by.
constexpr char kProgramEditProperty[] = "orvProgramEdit";

// Every other way the operator's text enters a line edit (paste by key, menu or middle button,
// drop) ends in QLineEdit::textEdited, which tells the new text but not the change. The change is
// what differs from the text before; it ends at the caret, so the text after the caret is the
// unchanged end. Its letters become capitals, the rest of the text stays as it was.
class UpperCaseLineEditChanges : public QObject {
  public:
    explicit UpperCaseLineEditChanges(QLineEdit* edit)
        : QObject(edit), m_Edit(edit), m_Before(edit->text()) {
        connect(edit, &QLineEdit::textEdited, this, &UpperCaseLineEditChanges::OnEdited);
        // The text now, not the signal's: a conversion inside textEdited changes it again
        // before the outer textChanged is emitted.
        connect(edit, &QLineEdit::textChanged, this, [this] { m_Before = m_Edit->text(); });
    }

  private:
    void OnEdited(const QString& after) {
        if (m_Edit->property(kProgramEditProperty).toBool()) {
            return;
        }
        const qsizetype caret = m_Edit->cursorPosition();
        const qsizetype common = std::min(m_Before.size(), after.size());
        qsizetype end = 0;  // length of the unchanged end
        while (end < after.size() - caret && end < common &&
               m_Before[m_Before.size() - 1 - end] == after[after.size() - 1 - end]) {
            ++end;
        }
        qsizetype start = 0;  // length of the unchanged beginning
        while (start < common - end && m_Before[start] == after[start]) {
            ++start;
        }
        QString converted = after;
        const qsizetype length = after.size() - end - start;
        converted.replace(start, length, UpperCase(after.mid(start, length)));
        if (converted != after) {
            m_Edit->setText(converted);
            m_Edit->setCursorPosition(static_cast<int>(caret));
        }
    }

    QLineEdit* m_Edit;
    QString m_Before;
};

}  // namespace

void UpperCasePlainTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData upper;
    upper.setText(UpperCase(source->text()));
    QPlainTextEdit::insertFromMimeData(&upper);
}

void ForceUpperCase(QWidget* edit) {
    edit->installEventFilter(new UpperCaseTyping(edit));
    if (auto* line = qobject_cast<QLineEdit*>(edit)) {
        new UpperCaseLineEditChanges(line);
    }
}

void InsertProgramText(QLineEdit* edit, const QString& text) {
    edit->setProperty(kProgramEditProperty, true);
    edit->insert(text);
    edit->setProperty(kProgramEditProperty, false);
}

}  // namespace orv
