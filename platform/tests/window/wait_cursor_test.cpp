// The wait cursor shows while a window is busy; repeated calls change nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

// Qt gives null when no override cursor is set, so that case is tested before the shape is read.
bool WaitCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

TEST(WaitCursor, ShowsWhileBusyAndIsIdempotent) {
    {
        RecordingDialog dialog;
        dialog.SetWaitCursor(true);
        // Qt stacks override cursors. If the second call pushed another one, the single release
        // below would leave a wait cursor showing.
        dialog.SetWaitCursor(true);
        EXPECT_TRUE(WaitCursorShown());
        dialog.SetWaitCursor(false);
        EXPECT_FALSE(WaitCursorShown());
        dialog.SetWaitCursor(false);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Left on, so that the destructor at the end of this block has a cursor to take back.
        dialog.SetWaitCursor(true);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr)
        << "a destroyed window leaves no wait cursor";
}

}  // namespace
}  // namespace orv::test
