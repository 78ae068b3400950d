// Qt message boxes: the text, the button set and icon shown, and the answer of the pressed button.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// What a box showed, copied while it was open, because the tests check it after MessageBox has
// returned. A field left at its default means that no box was noted.
struct Seen {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    bool enabled = false;
};

// Waits for the message box to appear, notes what it shows and presses `press`.
void AnswerNextBox(QMessageBox::StandardButton press, Seen& seen) {
    // Call this before MessageBox, which returns only once its box is answered: the timer fires in
    // the event loop that runs while the box is open. `seen` is held by reference and must live
    // until then.
    auto* poll = new QTimer(QApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [poll, press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box yet: the timer keeps running and looks again 5 ms later.
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        // Read before the click, which ends the box. The values stand in the order of Seen's
        // fields.
        seen = {box->text(), box->icon(), box->standardButtons(), box->parentWidget(),
                box->isEnabled()};
        // `press` has to be one of the box's buttons, as button() gives null for one the box
        // lacks.
        box->button(press)->click();
        // The lambda runs inside this timer's own signal, so the timer is deleted later, from the
        // event loop. Stopping it keeps it from pressing a button in a following box.
        poll->deleteLater();
        poll->stop();
    });
    poll->start(5);
}

TEST(QtPrompts, ShowsTheTextButtonsAndIconAndReturnsTheAnswer) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    // One row per request: what is asked for, the button pressed, then what Qt must show and which
    // answer must come back. YesNo stands twice so that both of its answers are tried.
    const struct {
        Buttons buttons;
        Icon icon;
        QMessageBox::StandardButton press;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon qtIcon;
        Answer answer;
    } cases[] = {
        {Buttons::Ok, Icon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning,
         Answer::Ok},
        {Buttons::OkCancel, Icon::Question, QMessageBox::Cancel,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question, Answer::Cancel},
        {Buttons::YesNo, Icon::None, QMessageBox::No, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::NoIcon, Answer::No},
        {Buttons::YesNo, Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Question, Answer::Yes},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so that a value from the row before can't satisfy the checks.
        Seen seen;
        AnswerNextBox(c.press, seen);
        EXPECT_EQ(prompts->MessageBox(" Not Setup mode !!! \r\n Try again !!!", c.buttons, c.icon),
                  c.answer);
        // The line break goes in as CR LF and is shown as LF alone; the blanks around it stay.
        EXPECT_EQ(seen.text, " Not Setup mode !!! \n Try again !!!");
        EXPECT_EQ(seen.buttons, c.shown);
        EXPECT_EQ(seen.icon, c.qtIcon);
        EXPECT_EQ(seen.parent, owner.NativeHandle());
    }
}

TEST(QtPrompts, ABoxOverADisabledOwnerCanBeAnswered) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    owner.EnableWindow(false);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    Seen seen;
    AnswerNextBox(QMessageBox::Ok, seen);
    EXPECT_EQ(prompts->MessageBox("stopped", Buttons::Ok, Icon::Exclamation), Answer::Ok);
    EXPECT_TRUE(seen.enabled);
    // Answering the box must not enable the owner as a side effect.
    EXPECT_FALSE(owner.IsWindowEnabled());
}

int VisibleMessageBoxes() {
    int count = 0;
    // Qt lists hidden top-level widgets too, hence the test for visibility.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) {
            ++count;
        }
    }
    return count;
}

// A timer that fires inside the box's event loop raises more boxes, as received data or a
// posted notification would: none opens inside the open one; each distinct one follows it once.
TEST(QtPrompts, ABoxRaisedWhileOneIsOpenWaitsItsTurn) {
    RecordingDialog owner;
    owner.ShowWindow(true);
    const std::unique_ptr<Prompts> prompts = MakePrompts(owner);
    int mostOpen = 0;
    bool raised = false;
    std::vector<std::string> shown;
    // Raises boxes once the first is open.
    QTimer raiser;
    QObject::connect(&raiser, &QTimer::timeout, [&] {
        // `raised` is set before the first nested call, because this timer can fire again while
        // that call is still waiting; without it the boxes would be raised over and over.
        if (raised || VisibleMessageBoxes() == 0) {
            return;
        }
        raised = true;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(prompts->MessageBox("second", Buttons::Ok, Icon::None), Answer::Ok);
            EXPECT_EQ(prompts->MessageBox("first", Buttons::Ok, Icon::None), Answer::Ok);
        }
        EXPECT_EQ(prompts->MessageBox("sure?", Buttons::YesNo, Icon::Question), Answer::No);
    });
    // The operator: notes how many boxes are open and answers the one on top.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        mostOpen = std::max(mostOpen, VisibleMessageBoxes());
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The first box stays open until the raiser has run; answered earlier, it would leave
        // nothing for the others to wait behind.
        if (!raised || box == nullptr || !box->isVisible()) {
            return;
        }
        shown.push_back(box->text().toStdString());
        box->buttons().first()->click();
    });
    // Both timers start before the call below, which blocks until its box is answered.
    raiser.start(5);
    answerer.start(7);
    EXPECT_EQ(prompts->MessageBox("first", Buttons::Ok, Icon::None), Answer::Ok);
    raiser.stop();
    answerer.stop();
    // Eight calls lead to two boxes: the repeats of "first" and "second" add none, and "sure?"
    // gets No without being shown. Both answers must be in by the time the outer call returns, as
    // the timers stop right after it.
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(mostOpen, 1);
}

}  // namespace
}  // namespace orv::test
