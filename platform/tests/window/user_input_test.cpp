// Real mouse and key input on combo and list boxes reports the operator's picks, once each.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using Events = std::vector<std::string>;

class UserInput : public testing::Test {
  protected:
    // Runs before each test. The window is shown and its events are processed so that the list is
    // laid out before ClickEntry asks where an entry lies.
    void SetUp() override {
        for (const char* entry : {"a", "b", "c"}) {
            dialog.AddString(kList, entry);
            dialog.AddString(kDropList, entry);
        }
        dialog.ShowWindow(true);
        window_test::ProcessEvents();
    }

    QListWidget* List() {
        // The first list widget found is taken to be kList, which comes before kSortedList in the
        // template.
        return static_cast<QWidget*>(dialog.NativeHandle())->findChildren<QListWidget*>().front();
    }

    void ClickEntry(int row) {
        QListWidget* list = List();
        // The rectangle is in the viewport's coordinates, so the events go to the viewport and not
        // to the list itself. `row` must exist, as item() gives null otherwise.
        const QPointF at = list->visualItemRect(list->item(row)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The last button argument is the state after the event: left held on the press, none
            // on the release.
            QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(list->viewport(), &event);
        }
    }

    static void PressKey(QWidget* widget, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers at once, so the caller can check the result without running the event
        // loop.
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &release);
    }

    RecordingDialog dialog;
};

TEST_F(UserInput, ListClicksReportOnceAlsoOnTheSelectedEntry) {
    ClickEntry(1);
    EXPECT_EQ(dialog.GetCurSel(kList), 1);
    // The second click on entry 1 changes no selection and still counts, which makes three events
    // for three clicks.
    ClickEntry(1);
    ClickEntry(2);
    EXPECT_EQ(dialog.GetCurSel(kList), 2);
    EXPECT_EQ(dialog.events, (Events{"selection 110", "selection 110", "selection 110"}));
}

TEST_F(UserInput, ListKeysReportEachMove) {
    // A selection set by the program reports nothing: only the two key presses, from 0 to 1 and
    // from 1 to 2, appear in the events.
    dialog.SetCurSel(kList, 0);
    PressKey(List(), Qt::Key_Down);
    PressKey(List(), Qt::Key_Down);
    EXPECT_EQ(dialog.GetCurSel(kList), 2);
    EXPECT_EQ(dialog.events, (Events{"selection 110", "selection 110"}));
}

TEST_F(UserInput, DropListKeysReportPicks) {
    dialog.SetCurSel(kDropList, 0);
    // The drop list is the first combo box in the template, ahead of kCombo.
    auto* combo = static_cast<QWidget*>(dialog.NativeHandle())->findChildren<QComboBox*>().front();
    PressKey(combo, Qt::Key_Down);
    EXPECT_EQ(dialog.GetCurSel(kDropList), 1);
    EXPECT_EQ(dialog.events, (Events{"selection 108"}));
}

}  // namespace
}  // namespace orv::test
