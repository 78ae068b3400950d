// What the controller remembers between runs: the window is closed and made again on the same
// store, as a restart of the program (the store's file and registry backends have tests of
// their own).
#include "settings/settings_store.h"

#include "controller/main/tests/main_window_fixture.h"

namespace orv::test {
namespace {

using namespace main_dlg;

class ControllerSettingsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        settings = &store;
        MainWindowTest::SetUp();
    }
    void Restart() {
        window.reset();
        Start();
    }

    SettingsStore store{nullptr};
};

TEST_F(ControllerSettingsTest, TheLastPortIsPickedAgainByItsByIdLink) {
    const std::string byId = "/dev/serial/by-id/usb-Prolific_PL2303-if00-port0";
    ports = {"/dev/ttyS0", "/dev/ttyUSB0"};
    byIdPaths = {{"/dev/ttyUSB0", byId}, {"/dev/ttyUSB4", byId}};
    Restart();
    AutoConnect();
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // Disconnect
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    EXPECT_EQ(store.Get(kLastPortSetting), byId);

    ports = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB4"};
    Restart();
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    clock.Advance(200);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 2);
    EXPECT_EQ(port->opened, std::vector<std::string>{"/dev/ttyS0"});
}

// The stored port only picks a listed entry: a name nobody listed is never opened.
TEST_F(ControllerSettingsTest, AStoredPortThatIsNotListedIsNeverOpened) {
    ASSERT_TRUE(store.Set(kLastPortSetting, "/dev/watchdog"));
    Restart();
    port->openResult = PortOpenResult::Failed(PortOpenCause::Busy);
    clock.Advance(200 + 3000);
    EXPECT_EQ(window->GetCurSel(kPortCombo), -1);
    for (const std::string& opened : port->opened) {
        EXPECT_EQ(opened, ports[0]);
    }
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ControllerSettingsTest, TheWindowComesBackWhereItWasClosed) {
    window->ShowWindow(true);
    ASSERT_TRUE(window->MoveWindowTo({50, 40}));
    window_test::PressCloseButton(*window);
    Restart();
    window->ShowWindow(true);
    window_test::ProcessEvents();
    EXPECT_EQ(window->WindowPosition(), (Point{50, 40}));
}

TEST_F(ControllerSettingsTest, TheMonitorOpensWhereItWasLastTime) {
    window->ShowWindow(true);
    window->OnSystemCommand(COrvanelDlg::kMonitorCommand);
    ASSERT_TRUE(window->Monitor().IsWindowVisible());
    ASSERT_TRUE(window->Monitor().MoveWindowTo({300, 200}));
    window_test::PressCloseButton(*window);
    EXPECT_EQ(store.Get("monitor-window"), "300,200");

    Restart();
    window->ShowWindow(true);
    window->OnSystemCommand(COrvanelDlg::kMonitorCommand);
    window_test::ProcessEvents();
    EXPECT_EQ(window->Monitor().WindowPosition(), (Point{300, 200}));
}

// A monitor never opened in a run keeps the place of the runs before.
TEST_F(ControllerSettingsTest, AMonitorNeverOpenedKeepsItsPlace) {
    ASSERT_TRUE(store.Set("monitor-window", "300,200"));
    Restart();
    window->ShowWindow(true);
    window_test::PressCloseButton(*window);
    EXPECT_EQ(store.Get("monitor-window"), "300,200");
}

TEST_F(ControllerSettingsTest, APlaceOffEveryScreenIsNotTaken) {
    const Point start = window->WindowPosition();
    for (const char* place : {"-30000,10", "10,-5000", "32767,32767"}) {
        ASSERT_TRUE(store.Set("window", place));
        Restart();
        EXPECT_EQ(window->WindowPosition(), start) << place;
    }
}

}  // namespace
}  // namespace orv::test
