// Window timers: through the manual clock in virtual time, and through Qt timers in real time.
#include <gtest/gtest.h>

#include "platform/qt/qt_timer_service.h"
#include "platform/testing/manual_clock.h"
#include "platform/testing/window_driver.h"
#include "platform/tests/window/test_dialog.h"

namespace orv::test {
namespace {

using Events = std::vector<std::string>;

// Runs the same dialog timer calls on two time sources. With a ManualClock as the service, timers
// fire only inside Advance, so exact sequences can be compared in the events that RecordingDialog
// logs. With Qt timers the tests wait for a condition instead, since real time gives no exact
// count. The clock is declared before the dialogs that use it and so outlives them.
TEST(DialogTimers, ManualClockFiresInTimeOrder) {
    ManualClock clock;
    RecordingDialog dialog({.timers = &clock});
    dialog.SetTimer(14, 1000);
    dialog.SetTimer(0, 100);
    dialog.SetTimer(16, 250);
    EXPECT_TRUE(dialog.IsTimerRunning(14));
    clock.Advance(99);
    EXPECT_TRUE(dialog.events.empty());
    clock.Advance(401);  // t = 500
    // Timer 0 is due at 100, 200, 300, 400 and 500, timer 16 at 250 and 500, and timer 14 not
    // before 1000. At the tie at 500, timer 16 comes first although it was set later.
    EXPECT_EQ(dialog.events, (Events{"timer 0", "timer 0", "timer 16", "timer 0", "timer 0",
                                     "timer 16", "timer 0"}));
    dialog.KillTimer(0);
    dialog.KillTimer(16);
    EXPECT_FALSE(dialog.IsTimerRunning(0));
    dialog.events.clear();
    clock.Advance(500);
    EXPECT_EQ(dialog.events, (Events{"timer 14"}));
}

TEST(DialogTimers, SetTimerRestartsARunningTimer) {
    ManualClock clock;
    RecordingDialog dialog({.timers = &clock});
    dialog.SetTimer(16, 1000);
    clock.Advance(900);
    dialog.SetTimer(16, 1000);  // due again 1000 ms from now
    // The restart at t = 900 moved the due time from 1000 to 1900, so reaching 1800 passes the old
    // one silently.
    clock.Advance(900);
    EXPECT_TRUE(dialog.events.empty());
    clock.Advance(100);
    EXPECT_EQ(dialog.events, (Events{"timer 16"}));
}

TEST(DialogTimers, ATimerSwitchStartsAndStopsItsTimer) {
    ManualClock clock;
    RecordingDialog dialog({.timers = &clock});
    const auto timer = dialog.TimerSwitch(101, 1000);
    timer(true);
    // Ticks fall at 1000 and 2000; a timer due exactly at the end of an Advance still fires.
    clock.Advance(2000);
    EXPECT_EQ(dialog.events, (Events{"timer 101", "timer 101"}));
    timer(false);
    EXPECT_FALSE(dialog.IsTimerRunning(101));
    clock.Advance(2000);
    EXPECT_EQ(dialog.events.size(), 2u);
}

TEST(DialogTimers, TwoWindowsShareOneClock) {
    ManualClock clock;
    RecordingDialog main({.timers = &clock});
    {
        RecordingDialog page({.parent = &main, .timers = &clock}, kTestPage);
        page.SetTimer(0, 10);
        main.SetTimer(0, 15);
        // Both windows use id 0 without disturbing each other: the page ticks at 10, 20 and 30,
        // the main window at 15 and 30, then at 45 once the page is gone.
        clock.Advance(30);
        EXPECT_EQ(page.events, (Events{"timer 0", "timer 0", "timer 0"}));
    }
    clock.Advance(15);  // the page's timers went with it
    EXPECT_EQ(main.events, (Events{"timer 0", "timer 0", "timer 0"}));
}

TEST(DialogTimers, QtTimersFireAndStop) {
    RecordingDialog dialog;  // no service given: Qt timers
    dialog.SetTimer(7, 5);
    ASSERT_TRUE(window_test::WaitUntil([&] { return dialog.events.size() >= 3; }));
    dialog.KillTimer(7);
    EXPECT_FALSE(dialog.IsTimerRunning(7));
    for (const std::string& e : dialog.events) {
        EXPECT_EQ(e, "timer 7");
    }
}

TEST(DialogTimers, QtTimerHandlerMayKillItsOwnTimer) {
    int fired = 0;
    // Declared ahead of the handler, which captures it by reference and first uses it when a timer
    // fires, after the assignment.
    std::unique_ptr<TimerHost> host;
    QtTimerService service;
    host = service.CreateTimers([&](int id) {
        ++fired;
        // The timer is stopped from inside its own callback, so the service must cope with losing
        // it in the middle of a tick.
        host->KillTimer(id);
    });
    host->SetTimer(3, 1);
    ASSERT_TRUE(window_test::WaitUntil([&] { return fired == 1; }));
    EXPECT_FALSE(host->IsTimerRunning(3));
    host->SetTimer(3, 1);  // and start it again later
    ASSERT_TRUE(window_test::WaitUntil([&] { return fired == 2; }));
}

}  // namespace
}  // namespace orv::test
