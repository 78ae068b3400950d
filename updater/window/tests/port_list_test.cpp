// The port list as the operator meets it: short names, details in tooltips and a selection that
// survives the automatic attempts; on the fake line.
#include <gtest/gtest.h>

#include "updater/window/connection.h"
#include "updater/window/indicators.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace tembrik_dlg;

TEST_F(TembrikWindowTest, TheAttemptsKeepThePickWhileThePortIsListed) {
    ports = {"/nonexistent/ttyS0", "/nonexistent/ttyUSB1", "/nonexistent/ttyUSB2"};
    clock.Advance(200);
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 2));
    EXPECT_EQ(window->GetToolTip(kPortCombo), "/nonexistent/ttyUSB2");
    clock.Advance(3000);
    EXPECT_EQ(window->GetCurSel(kPortCombo), 2) << "an unchanged list is left alone";

    ports = {"/nonexistent/ttyUSB2", "/nonexistent/ttyS0"};  // the set changed
    clock.Advance(1000);
    EXPECT_EQ(window->GetCount(kPortCombo), 2);
    EXPECT_EQ(window->GetItemText(kPortCombo, 0), "ttyUSB2");
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0) << "the pick follows its port";

    ports = {"/nonexistent/ttyS0"};  // the picked port went away
    clock.Advance(1000);
    EXPECT_EQ(window->GetCurSel(kPortCombo), -1);
    EXPECT_EQ(window->GetToolTip(kPortCombo), "");
    EXPECT_TRUE(window->IsTimerRunning(kAutoConnectTimer));

    // Picked while the attempts fail, the unit's port connects by the button.
    const std::string link = PlugUnit(1);
    clock.Advance(1000);
    EXPECT_FALSE(window->PortOpen()) << "the attempts take entry 0 only";
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    clock.Advance(1000);
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window->PortOpen());
    EXPECT_EQ(window->PortName(), link) << "the full path is opened";
    EXPECT_TRUE(prompts.Messages().empty());
}

}  // namespace
}  // namespace orv::test
