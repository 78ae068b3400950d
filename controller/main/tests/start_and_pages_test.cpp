// The main window at start, the page list and the keys that must not close it.
#include <gtest/gtest.h>

#include "controller/main/indicators.h"
#include "controller/main/page_host.h"
#include "controller/main/tests/main_window_fixture.h"
#include "controller/pages/set_gps.h"
#include "controller/resources/main_dialog.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// A page stands at the page area's place and height, at least as wide as the area and never
// beyond the main window's right edge.
void ExpectInPageArea(const Dialog& mainWindow, const Dialog& page) {
    // The rectangle is checked directly against kPageArea and the main window's width, not against
    // its right edge on the screen, so these checks take a page's position as relative to the main
    // window.
    const Rect rect = page.WindowRect();
    EXPECT_LE(rect.x + rect.width, mainWindow.WindowRect().width);
    EXPECT_EQ(rect.x, kPageArea.x);
    EXPECT_EQ(rect.y, kPageArea.y);
    EXPECT_EQ(rect.height, kPageArea.height);
    EXPECT_GE(rect.width, kPageArea.width);
}

// The clock is not advanced here, so this is the state before any timer has fired. It also fixes
// the order of the list: entry 1 is the satellite information page, although entry 0 comes first.
TEST_F(MainWindowTest, StartsOnTheSatelliteInformationPage) {
    ASSERT_EQ(window->GetCount(kPageList), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window->GetItemText(kPageList, i), kPageListTexts[i]);
    }
    EXPECT_EQ(window->GetCurSel(kPageList), 1);
    EXPECT_EQ(window->CurrentPage(), &window->SatelliteInformationPage());
    EXPECT_TRUE(window->SatelliteInformationPage().IsWindowVisible());
    // Index 1 is left out because it is the page that must be visible.
    for (int index : {0, 2, 3, 4}) {
        EXPECT_FALSE(window->Page(index)->IsWindowVisible()) << "page " << index;
    }
    EXPECT_FALSE(window->LcdFontPage().IsWindowVisible());
    EXPECT_FALSE(window->LoadProgressWindow().IsWindowVisible());
    EXPECT_FALSE(window->UpdateProgressWindow().IsWindowVisible());
    EXPECT_FALSE(window->LcdViewWindow().IsWindowVisible());
    ExpectInPageArea(*window, window->SatelliteInformationPage());

    EXPECT_EQ(window->GetText(kVersionLine), "Antenna PC Controller Ver 2.19");
    EXPECT_FALSE(window->IsControlEnabled(kTargetChangeButton));
    EXPECT_EQ(window->LoadProgressWindow().GetProgressPos(1110), 0);
}

// The nine entries are there because the clock stands still: connection attempts run on timers,
// and the first one replaces the list.
TEST_F(MainWindowTest, PortListHoldsTheResourceEntriesUntilTheFirstAttempt) {
    ASSERT_EQ(window->GetCount(kPortCombo), 9);
    EXPECT_EQ(window->GetItemText(kPortCombo, 0), "COM1");
    EXPECT_EQ(window->GetItemText(kPortCombo, 8), "COM9");
    EXPECT_EQ(window->GetLamp(kSerialLampSlot), nullptr) << "nothing drawn before timer 0";
}

TEST_F(MainWindowTest, TimerZeroDrawsEveryIndicatorIdle) {
    ports.clear();  // no port: nothing connects and the idle look stays
    // The lamp slots are null until timer 0 draws them, and 100 ms is enough for that tick.
    clock.Advance(100);
    const Lamp* serial = window->GetLamp(kSerialLampSlot);
    ASSERT_NE(serial, nullptr);
    EXPECT_EQ(serial->fill, kIdleGrey);
    EXPECT_EQ(serial->text, "COM");
    EXPECT_EQ(serial->shape, LampShape::Rectangle);
    const Rect placeholder = window->ControlRect(kSerialIndicator);
    // Only the size comes from the placeholder control; the position is fixed at (190, 38).
    EXPECT_EQ(serial->rect, (Rect{190, 38, placeholder.width, placeholder.height}));

    const Lamp* connect = window->GetLamp(kConnectLampSlot);
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->fill, kIdleGrey);
    EXPECT_EQ(connect->rect.x, 150);
    EXPECT_EQ(connect->rect.y, 325);
    for (int row = 0; row < kStatusRowCount; ++row) {
        const Lamp* lamp = window->GetLamp(kFirstStatusLampSlot + row);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->fill, kIdleGrey);
        EXPECT_EQ(lamp->shape, LampShape::Ellipse);
        EXPECT_EQ(lamp->rect.x, 150);
        // Rows stand 25 units apart, so row 0 is at y 350 and row 2 at 350 + 50 = 400.
        EXPECT_EQ(lamp->rect.y, 350 + 25 * row);
    }
    // By now 1100 ms have passed and the first attempt has run. It found no port, so the nine
    // resource entries give way to an empty list.
    clock.Advance(1000);
    EXPECT_EQ(window->GetCount(kPortCombo), 0) << "the first attempt replaced the entries";
}

TEST_F(MainWindowTest, PickingAPageHidesThePreviousOne) {
    ASSERT_TRUE(window_test::Pick(*window, kPageList, 3));
    EXPECT_EQ(window->CurrentPage(), &window->AntennaInformationPage());
    EXPECT_TRUE(window->AntennaInformationPage().IsWindowVisible());
    EXPECT_FALSE(window->SatelliteInformationPage().IsWindowVisible());
    ExpectInPageArea(*window, window->AntennaInformationPage());

    // The second pick starts from a page other than the start page, which shows that the page
    // hidden is the current one and not a fixed one.
    ASSERT_TRUE(window_test::Pick(*window, kPageList, 4));
    EXPECT_FALSE(window->AntennaInformationPage().IsWindowVisible());
    EXPECT_TRUE(window->AdministratorPage().IsWindowVisible());
    // Showing this page leaves its lamp timer stopped, unlike the Set GPS and diagnosis pages,
    // which start theirs when picked.
    EXPECT_FALSE(window->AdministratorPage().IsTimerRunning(kPageLampTimer));
}

TEST_F(MainWindowTest, SetGpsPageDrawsItsLampsGreyOnItsTenMillisecondTimer) {
    ASSERT_TRUE(window_test::Pick(*window, kPageList, 0));
    Set_GPS& page = window->SetGpsPage();
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_TRUE(page.IsTimerRunning(kPageLampTimer));
    // The lamp is lit before the tick on purpose: grey afterwards proves that the tick paints over
    // whatever was drawn between showing the page and the timer.
    page.DrawGpsLinkLamps(1);  // a STATUS answer lit "GPS Link" meanwhile
    clock.Advance(10);
    EXPECT_FALSE(page.IsTimerRunning(kPageLampTimer)) << "one tick only";
    ASSERT_NE(page.GetLamp(Set_GPS::kLinkLampSlot), nullptr);
    EXPECT_EQ(page.GetLamp(Set_GPS::kLinkLampSlot)->fill, kIdleGrey);
    EXPECT_EQ(page.GetLamp(Set_GPS::kNotLinkLampSlot)->fill, kIdleGrey);
}

// Picking the current entry must not be treated as "nothing changed": the page would stay hidden
// if the previous page were hidden after the new one was shown, as both are the same here.
TEST_F(MainWindowTest, SameEntryAgainReshowsThePageAndRestartsItsTimer) {
    ASSERT_TRUE(window_test::Pick(*window, kPageList, 2));
    Dialog& page = window->DiagnosisPage();
    // The first pick's timer has to run out first; otherwise the running timer checked at the end
    // could still be the one from that pick.
    clock.Advance(10);
    ASSERT_FALSE(page.IsTimerRunning(kPageLampTimer));
    ASSERT_TRUE(window_test::Pick(*window, kPageList, 2));
    EXPECT_TRUE(page.IsWindowVisible());
    EXPECT_EQ(window->CurrentPage(), &page);
    EXPECT_TRUE(page.IsTimerRunning(kPageLampTimer));
}

TEST_F(MainWindowTest, EnterAndEscapeDoNothing) {
    // Without ports no connection is made while events are processed, so the button text below can
    // only change through a key.
    ports.clear();
    window->ShowWindow(true);
    for (window_test::Key key : {window_test::Key::Enter, window_test::Key::Escape}) {
        window_test::PressKey(*window, key);
        // The keys are tried without a control, then on a button and on the list, since a control
        // may handle Enter or Escape differently from the window itself.
        window_test::PressKey(*window, key, kConnectButton);
        window_test::PressKey(*window, key, kPageList);
        window_test::ProcessEvents();
    }
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_TRUE(prompts.Messages().empty()) << "no button was triggered";
    EXPECT_EQ(window->GetText(kConnectButton), "Connect");
    EXPECT_EQ(window->CurrentPage(), &window->SatelliteInformationPage());
}

}  // namespace
}  // namespace orv::test
