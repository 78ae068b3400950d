/*
 * Shows message boxes and file dialogs with Qt and translates between the program's types and
 * Qt's. The public calls hand the gate a callback that opens the dialog, and the gate's result
 * goes back to the caller. Message boxes end in ShowBox, file dialogs in ShowFileDialog. The owner
 * is held by a QPointer, so once that window is deleted the dialogs open without a parent.
 */
#include "platform/qt/qt_prompts.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include "platform/file_filter.h"
#include "platform/qt/conversions.h"

namespace orv {

namespace {

QMessageBox::Icon ToQtIcon(Icon icon) {
    switch (icon) {
        case Icon::Exclamation:
            return QMessageBox::Warning;
        case Icon::Question:
            return QMessageBox::Question;
        case Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// ToAnswer has to know each button offered here, or pressing it would count as cancelling.
QMessageBox::StandardButtons ToQtButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case Buttons::Ok:
            break;
    }
    return QMessageBox::Ok;
}

// The button pressed; closing the box otherwise counts as its cancelling button.
Answer ToAnswer(int pressed, Buttons buttons) {
    switch (pressed) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            break;
    }
    return CancellingButton(buttons);
}

}  // namespace

Answer QtPrompts::MessageBox(const std::string& text, Buttons buttons, Icon icon) {
    return m_Gate.MessageBox({text, buttons, icon},
                             [this](const ShownMessage& message) { return ShowBox(message); });
}

Answer QtPrompts::ShowBox(const ShownMessage& message) {
    const Buttons buttons = message.buttons;
    const Icon icon = message.icon;
    QString body = ToQString(message.text);
    // Callers may join lines with a carriage return and a line feed, as SaveToPickedFile does; the
    // box gets plain line feeds.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(ToQtIcon(icon), QGuiApplication::applicationDisplayName(), body,
                    ToQtButtons(buttons), m_Owner.data());
    // Qt would otherwise guess the format, and a text that looks like HTML would be shown as
    // markup.
    box.setTextFormat(Qt::PlainText);
    // The default has to be one of the buttons in the box: Yes for a Yes/No question, Ok for the
    // other two sets.
    box.setDefaultButton(buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::Ok);
    return ToAnswer(box.exec(), buttons);
}

std::optional<std::string> QtPrompts::OpenFile(const std::string& filter,
                                               const std::string& folder) {
    // The callback borrows the filter and the folder, so it has to run before this call returns.
    return ShowFileDialog([this, &filter, &folder] {
        return QFileDialog::getOpenFileName(m_Owner.data(), QString(), ToQString(folder),
                                            ToQString(ToFileDialogFilter(filter)));
    });
}

std::optional<std::string> QtPrompts::SaveFile(const std::string& filter,
                                               const std::string& suggestedName) {
    return ShowFileDialog([this, &filter, &suggestedName] {
        // Qt takes a file name in the folder argument and offers it as the name to save under.
        return QFileDialog::getSaveFileName(m_Owner.data(), QString(), ToQString(suggestedName),
                                            ToQString(ToFileDialogFilter(filter)));
    });
}

std::optional<std::string> QtPrompts::ShowFileDialog(const std::function<QString()>& dialog) {
    return m_Gate.OpenFile(
        [&dialog]() -> std::optional<std::string> {
            const QString path = dialog();
            if (path.isEmpty()) {
                return std::nullopt;
            }
            // Encoded the way the system spells file names, so the string can be given to ordinary
            // file functions.
            return QFile::encodeName(path).toStdString();
        },
        [this](const ShownMessage& message) { return ShowBox(message); });
}

}  // namespace orv
