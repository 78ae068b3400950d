// The window menu's command and the prompts of a main window that is built after them.
#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include "platform/application.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

TEST(WindowMenu, TheCommandIsAContextMenuEntryAndTheF1Key) {
    RecordingDialog dialog;
    int runs = 0;
    AddWindowMenuCommand(dialog, "Test 정보(&A)...", [&runs] { ++runs; });
    auto* widget = static_cast<QWidget*>(dialog.NativeHandle());
    EXPECT_EQ(widget->contextMenuPolicy(), Qt::ActionsContextMenu);
    // An ASSERT, because front() on an empty list is undefined; the test stops here if the entry
    // is missing.
    ASSERT_EQ(widget->actions().size(), 1);
    QAction* action = widget->actions().front();
    EXPECT_EQ(action->text(), QString::fromUtf8("Test 정보(&A)..."));
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F1));
    // trigger() runs the connected command directly, so the count can be checked on the next line.
    action->trigger();
    EXPECT_EQ(runs, 1);
}

// The key belongs to the first command alone: Qt treats one shortcut on two actions of a window as
// ambiguous and triggers neither.
TEST(WindowMenu, FurtherCommandsFollowInTheMenuAndLeaveF1ToTheFirst) {
    RecordingDialog dialog;
    int first = 0;
    int second = 0;
    AddWindowMenuCommand(dialog, "About...", [&first] { ++first; });
    AddWindowMenuCommand(dialog, "Monitor...", [&second] { ++second; });
    auto* widget = static_cast<QWidget*>(dialog.NativeHandle());
    ASSERT_EQ(widget->actions().size(), 2);
    EXPECT_EQ(widget->actions()[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(widget->actions()[1]->shortcut().isEmpty());
    EXPECT_EQ(widget->actions()[1]->text(), QString("Monitor..."));
    // Each entry runs its own command, so the first counter stays at 0.
    widget->actions()[1]->trigger();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// With no owner set, each call returns at once with the result of a dismissed dialog. Cancel comes
// back even for YesNo, which has no such button, so callers must not read anything but Yes as a No
// pressed by the operator.
TEST(WindowMenu, PromptsWithoutOwnerAskNobody) {
    LateOwnerPrompts prompts;
    EXPECT_EQ(prompts.MessageBox("?", Buttons::YesNo, Icon::Question), Answer::Cancel);
    EXPECT_EQ(prompts.OpenFile("hex File(*.hex)|*.HEX||"), std::nullopt);
    EXPECT_EQ(prompts.SaveFile("Log (*.log)|*.log||", "a.log"), std::nullopt);
}

}  // namespace
}  // namespace orv::test
