// The monitor window in the main window: opened from the window menu, fed by every STATUS
// answer while shown, idle after a lost link, and no drawing at all while hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/monitor/sky_view.h"
#include "controller/resources/monitor_dialog.h"
#include "platform/display_list.h"
#include "platform/screen_fit.h"
#include "platform/screen_work_areas.h"
#include "platform/testing/placement_check.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace monitor_dlg;

// Must equal the fill the sky view gives the dish, because the tests find the dot by this colour,
// both in the display list and in the painted pixels.
constexpr Rgb kDishBlue{0, 0, 255};

// Drives the monitor through the main window only: Open uses the menu command and Poll brings
// STATUS answers. The helpers then read the display lists the views were drawn from, so most
// checks need no pixels.
class MonitorWindowTest : public MainWindowTest {
  protected:
    MonitorWindow& Monitor() { return window->Monitor(); }
    void Open() { window->OnSystemCommand(COrvanelDlg::kMonitorCommand); }
    // One more STATUS poll and its answer.
    void Poll() {
        // The clock fires the poll timer, which writes the request, and Serve then answers it.
        // While the poll is stopped this just lets a second pass, apart from requests that are
        // being repeated.
        clock.Advance(1000);
        Serve();
    }
    // Hides the fixture's Shown(), which returns the prompts; a test here that needs those must
    // write MainWindowTest::Shown().
    const DisplayList& Shown(int id) {
        const DisplayList* list = Monitor().GetDisplayList(id);
        EXPECT_NE(list, nullptr);
        // Static, so the returned reference stays valid after a missing list has been reported and
        // the caller can go on looping over nothing.
        static const DisplayList kNone;
        return list != nullptr ? *list : kNone;
    }
    // The dish's dot in the sky view, in the view's coordinates.
    std::vector<CircleItem> DishDots() {
        std::vector<CircleItem> dots;
        for (const DisplayItem& item : Shown(kSkyView).items) {
            const auto* circle = std::get_if<CircleItem>(&item);
            if (circle != nullptr && circle->filled && circle->fill == kDishBlue) {
                dots.push_back(*circle);
            }
        }
        return dots;
    }
    bool ShowsText(int id, const std::string& text) {
        for (const DisplayItem& item : Shown(id).items) {
            const auto* t = std::get_if<TextItem>(&item);
            if (t != nullptr && t->text == text) {
                return true;
            }
        }
        return false;
    }
    // Adds up the points of all lines of width 2, so a curve drawn in several pieces is still
    // counted whole.
    size_t SignalPoints() {
        size_t points = 0;
        for (const DisplayItem& item : Shown(kSignalChart).items) {
            if (const auto* line = std::get_if<PolylineItem>(&item); line && line->width == 2) {
                points += line->points.size();
            }
        }
        return points;
    }
};

TEST_F(MonitorWindowTest, TheWindowMenuOpensItBesideTheMainWindow) {
    const window_test::DeclaredScreens wide({{0, 0, 3200, 1400}});
    EXPECT_FALSE(Monitor().IsWindowVisible());
    Open();
    ASSERT_TRUE(Monitor().IsWindowVisible());
    EXPECT_GE(Monitor().WindowRect().x, window->WindowRect().x + window->WindowRect().width);
    EXPECT_TRUE(ShowsText(kSignalChart, "No link"));
    EXPECT_TRUE(ShowsText(kSkyView, "No link"));
}

// Where the monitor's frame stands across and down.
enum class Across { BesideTheMainWindow, AtTheRightEdge };
enum class Down { LevelWithTheMainWindow, AtTheBottom };

// Beside the main window where it fits on the main window's screen; else moved left (or up) from
// there until it lies wholly on that screen.
TEST_F(MonitorWindowTest, ItOpensBesideTheMainWindowOnlyWhereItFitsOnThatScreen) {
    constexpr Rect kWide{0, 0, 3200, 1400};
    constexpr Rect kLaptop = window_test::kLaptopWorkArea;
    constexpr Rect kMonitorRight{1366, 0, 1920, 1040};
    const struct {
        const char* what;
        std::vector<Rect> screens;
        Point main;
        Across across;
        Down down;
    } cases[] = {
        {"room beside it",
         {kWide},
         {100, 50},
         Across::BesideTheMainWindow,
         Down::LevelWithTheMainWindow},
        {"a laptop's screen",
         {kLaptop},
         {100, 50},
         Across::AtTheRightEdge,
         Down::LevelWithTheMainWindow},
        {"low on a laptop's screen",
         {kLaptop},
         {100, 600},
         Across::AtTheRightEdge,
         Down::AtTheBottom},
        {"another screen to the right",
         {kLaptop, kMonitorRight},
         {100, 50},
         Across::AtTheRightEdge,
         Down::LevelWithTheMainWindow},
    };
    constexpr int kGap = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const window_test::DeclaredScreens screens(c.screens);
        Start();  // a monitor not opened yet
        window->ShowWindow(true);
        ASSERT_TRUE(window->MoveWindowTo(c.main));
        window_test::ProcessEvents();
        const Rect main = window->FrameRect();
        Open();
        window_test::ProcessEvents();
        const Rect shown = Monitor().FrameRect();
        if (c.across == Across::BesideTheMainWindow) {
            EXPECT_EQ(shown.x, main.x + main.width + kGap);
        } else {
            EXPECT_EQ(shown.x + shown.width, kLaptop.x + kLaptop.width);
        }
        if (c.down == Down::LevelWithTheMainWindow) {
            EXPECT_EQ(shown.y, main.y);
        } else {
            EXPECT_EQ(shown.y + shown.height, kLaptop.y + kLaptop.height);
        }
    }
}

// The same on the display the test runs on (under Wine its virtual desktop of 1024 x 768), with
// the main window near the right edge of its screen.
TEST_F(MonitorWindowTest, ItLiesWhollyOnTheScreenOfTheDisplay) {
    window->ShowWindow(true);
    window_test::ProcessEvents();
    const std::optional<Rect> area = WorkAreaHolding(window->FrameRect(), ScreenWorkAreas());
    ASSERT_TRUE(area.has_value());
    const Rect main = window->FrameRect();
    ASSERT_TRUE(window->MoveWindowTo({area->x + area->width - main.width / 2, area->y}));
    window_test::ProcessEvents();
    Open();
    window_test::ProcessEvents();
    const Rect shown = Monitor().FrameRect();
    if (shown.width > area->width || shown.height > area->height) {
        GTEST_SKIP() << "the screen " << area->width << "x" << area->height
                     << " is smaller than the monitor";
    }
    EXPECT_GE(shown.x, area->x);
    EXPECT_GE(shown.y, area->y);
    EXPECT_LE(shown.x + shown.width, area->x + area->width);
    EXPECT_LE(shown.y + shown.height, area->y + area->height);
}

TEST_F(MonitorWindowTest, EveryStatusAnswerUpdatesTheOpenMonitor) {
    Open();
    ConnectWithHandshake();  // up to the first STATUS answer
    ASSERT_EQ(Monitor().History().Samples().size(), 1u);
    // Taken after the handshake, so the difference below counts only the five polls, one drawing
    // for each answer.
    const int drawn = Monitor().DrawCount();
    for (int i = 0; i < 5; ++i) {
        Poll();
    }
    EXPECT_EQ(Monitor().History().Samples().size(), 6u);
    EXPECT_EQ(Monitor().DrawCount(), drawn + 5);
    EXPECT_FALSE(ShowsText(kSkyView, "No link"));
    EXPECT_GE(SignalPoints(), 6u);

    // The dot is where the unit says the dish points, and it is painted there.
    const AcuStatus& status = window->Data().acu_status;
    const Rect sky = Monitor().ControlRect(kSkyView);
    const auto at =
        SkyPoint(SkyGeometryFor(sky.width, sky.height), {status.azimuth, status.elevation});
    ASSERT_TRUE(at.has_value());
    const auto dots = DishDots();
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].centre, *at);
    // The dot is relative to the control and the pixel to the window, hence the sum: a control at
    // x 20 with its dot at 50 is read at 70.
    EXPECT_EQ(window_test::PixelAt(Monitor(), sky.x + at->x, sky.y + at->y), kDishBlue);
}

TEST_F(MonitorWindowTest, AHiddenMonitorKeepsTheHistoryAndDrawsNothing) {
    ConnectWithHandshake();
    for (int i = 0; i < 5; ++i) {
        Poll();
    }
    EXPECT_EQ(Monitor().DrawCount(), 0);
    // Asked for directly, since Shown would report the missing list as a failure, while here it is
    // the expected result.
    EXPECT_EQ(Monitor().GetDisplayList(kSignalChart), nullptr);
    EXPECT_EQ(Monitor().History().Samples().size(), 6u);

    Open();  // drawn once, with what came while it was hidden
    EXPECT_EQ(Monitor().DrawCount(), 1);
    EXPECT_GE(SignalPoints(), 6u);

    window_test::PressKey(Monitor(), window_test::Key::Escape);
    ASSERT_FALSE(Monitor().IsWindowVisible());
    for (int i = 0; i < 5; ++i) {
        Poll();
    }
    EXPECT_EQ(Monitor().DrawCount(), 1);
    // Escape only hides the window and recording goes on: six samples from before plus five polls
    // make eleven.
    EXPECT_EQ(Monitor().History().Samples().size(), 11u);
}

TEST_F(MonitorWindowTest, ALostLinkShowsTheIdleViews) {
    Open();
    ConnectWithHandshake();
    Poll();
    ASSERT_EQ(DishDots().size(), 1u);
    const Rect sky = Monitor().ControlRect(kSkyView);
    // Copied while the dot exists; after the loss the list no longer holds it, but its old pixel
    // still has to be checked.
    const Point dot = DishDots()[0].centre;

    port->connected = false;
    window->OnLinkLost();
    EXPECT_TRUE(DishDots().empty());
    EXPECT_TRUE(ShowsText(kSkyView, "No link"));
    EXPECT_TRUE(ShowsText(kSignalChart, "No link"));
    // Checks the image as well as the list, so the view must really have been repainted without
    // the dot.
    EXPECT_NE(window_test::PixelAt(Monitor(), sky.x + dot.x, sky.y + dot.y), kDishBlue);
    EXPECT_EQ(Monitor().History().Losses().size(), 1u);
}

// Eleven minutes of virtual time with a target change, setup mode, a restart, a lost link and a
// reconnection: the monitor holds the last ten minutes. With ORV_SCREENSHOT_DIR=DIR the
// monitor is saved as DIR/monitor-ten-minutes.png.
TEST_F(MonitorWindowTest, ElevenMinutesOfPollingLeaveTheLastTen) {
    Open();
    ConnectWithHandshake();
    // Each poll is one second, so the calls below add up to 150 + 150 + 30 + 200 + 20 + 110 = 660
    // seconds, the eleven minutes.
    const auto pollFor = [this](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            Poll();
        }
    };
    pollFor(150);
    const int count = window->GetCount(main_dlg::kSatelliteCombo);
    ASSERT_GT(count, 2);
    // Moves two entries on and wraps round: with 5 entries, target 4 gives 1. With only 2 entries
    // it would land on the target itself and leave the Target Change button disabled, hence the
    // assertion above.
    const int next = (window->Data().selection.target_index + 2) % count;
    ASSERT_TRUE(window_test::Pick(*window, main_dlg::kSatelliteCombo, next));
    ASSERT_TRUE(window_test::Click(*window, main_dlg::kTargetChangeButton));
    pollFor(150);
    ASSERT_TRUE(window_test::Click(*window, main_dlg::kSetupModeButton));  // the poll stops
    pollFor(30);
    ASSERT_TRUE(window_test::Click(*window, main_dlg::kAntennaRestartButton));
    pollFor(200);
    port->connected = false;
    window->OnLinkLost();
    pollFor(20);
    // The same button disconnects when a link is up, so it is clicked only if there is none.
    if (!window->Data().connected) {
        ASSERT_TRUE(window_test::Click(*window, main_dlg::kConnectButton));
    }
    Serve();
    pollFor(110);

    const auto& samples = Monitor().History().Samples();
    ASSERT_FALSE(samples.empty());
    // Ten minutes at one answer a second are 600 intervals, which is 601 samples when both ends
    // are counted.
    EXPECT_LE(samples.size(), 601u);
    EXPECT_GE(samples.front().timeMs, Now() - 10 * 60 * 1000);
    EXPECT_GT(samples.front().timeMs, 0);  // the first answers are gone
    EXPECT_EQ(Monitor().History().Losses().size(), 1u);
    EXPECT_FALSE(ShowsText(kSignalChart, "No link"));
    if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
        EXPECT_TRUE(
            window_test::SaveImage(Monitor(), std::string(dir) + "/monitor-ten-minutes.png"));
    }
}

// STATUS answers with every field at its most absurd: the views stay inside their controls.
TEST_F(MonitorWindowTest, AbsurdStatusAnswersStayInsideTheViews) {
    Open();
    // Connects without serving the handshake, so no STATUS answer from the ACU reaches the history
    // and the count at the end is exact.
    AutoConnect();
    const std::vector<std::vector<uint8_t>> answers = {
        {STATUS, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'W',  0xFF, 0xFF, 'S', 0xFF,
         0xFF,   1,    1,    '-',  0xFF, 0xFF, '-',  0xFF, 0xFF, '+',  0xFF, 0xFF},
        {STATUS, 19, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '+', 0xFF, 0xFF, '+', 0xFF, 0xFF},
        {STATUS},  // a short frame: zeros
    };
    for (const auto& answer : answers) {
        Receive(answer);
        for (int id : {kSignalChart, kSkyView}) {
            const Rect area = Monitor().ControlRect(id);
            for (const DisplayItem& item : Shown(id).items) {
                if (const auto* line = std::get_if<PolylineItem>(&item)) {
                    for (Point p : line->points) {
                        // Points are relative to the control, so a view 300 wide allows x from 0
                        // to 299.
                        EXPECT_TRUE(p.x >= 0 && p.x < area.width && p.y >= 0 && p.y < area.height);
                    }
                }
                if (const auto* circle = std::get_if<CircleItem>(&item)) {
                    // Only the centre has to be inside; the radius is not considered.
                    EXPECT_TRUE(circle->centre.x >= 0 && circle->centre.x < area.width);
                    EXPECT_TRUE(circle->centre.y >= 0 && circle->centre.y < area.height);
                }
            }
        }
    }
    // Each answer is recorded, the short one included, so three answers leave three samples.
    EXPECT_EQ(Monitor().History().Samples().size(), answers.size());
}

}  // namespace
}  // namespace orv::test
