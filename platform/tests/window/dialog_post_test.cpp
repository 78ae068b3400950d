// Posting: tasks from any thread run on the UI thread, in order, and never after the dialog.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

TEST(DialogPost, TasksFromAnotherThreadRunOnTheUiThreadInOrder) {
    RecordingDialog dialog;
    std::vector<int> order;
    std::atomic<int> wrongThread{0};
    const std::thread::id ui = std::this_thread::get_id();  // the test runs on the UI thread
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            dialog.Post([&, i] {
                if (std::this_thread::get_id() != ui) {
                    ++wrongThread;
                }
                order.push_back(i);
            });
        }
    });
    worker.join();
    ASSERT_TRUE(window_test::WaitUntil([&] { return order.size() == 100; }));
    EXPECT_EQ(wrongThread, 0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[i], i);
    }
}

TEST(DialogPost, TasksPostedToADestroyedDialogNeverRun) {
    bool ran = false;
    {
        RecordingDialog dialog;
        dialog.Post([&ran] { ran = true; });
    }
    window_test::ProcessEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace orv::test
