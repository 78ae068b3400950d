// A lost link made again: the unit hangs up, its port goes away and comes back as a new device
// at the same path, as a replugged adapter does; on the fake line.
#include <gtest/gtest.h>

#include <cstdlib>

#include "updater/window/indicators.h"
#include "updater/window/tests/tembrik_window_fixture.h"

namespace orv::test {
namespace {

using namespace tembrik_dlg;

constexpr int kReconnectTimerId = 101;
constexpr const char* kAwaitingToolTip = "unit was lost: it is connected again when it is back.";

class ReconnectTest : public TembrikWindowTest {
  protected:
    // Connected to the unit, then the link is lost.
    void ConnectAndLoseTheUnit() {
        link = PlugUnit();
        AutoConnect();
        UnplugUnit();
        ASSERT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip, kAwaitingToolTip);
        ASSERT_TRUE(window->IsTimerRunning(kReconnectTimerId));
    }

    // The wait is over without a connection: the indicator says nothing of it any more, and the
    // unit coming back is not connected.
    void ExpectTheWaitEnded() {
        EXPECT_FALSE(window->IsTimerRunning(kReconnectTimerId));
        EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip, "");
        OpenUnit();
        clock.Advance(3000);
        EXPECT_FALSE(window->PortOpen());
    }

    std::string LinkLostLog() const { return "\r\n>> Serial port " + link + " disconnected. "; }
    std::string ReconnectedLog() const {
        return "\r\n>> Serial port " + link + " connected again. ";
    }

    std::string link;  // the unit's
};

// With ORV_SCREENSHOT_DIR set, the window after the reconnection is written there as
// tembrik-reconnected.png, to be looked at.
TEST_F(ReconnectTest, TheSameUnitComingBackIsConnectedAgainOnceWithoutABox) {
    ConnectAndLoseTheUnit();
    clock.Advance(1000);  // the unit is away
    EXPECT_FALSE(window->PortOpen());
    // Picking the lost port's own entry keeps the wait.
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 0));
    EXPECT_TRUE(window->IsTimerRunning(kReconnectTimerId));

    OpenUnit();
    clock.Advance(1000);
    ASSERT_TRUE(window->PortOpen());
    EXPECT_EQ(window->GetText(kConnectButton), "Disconnect");
    EXPECT_FALSE(window->IsControlEnabled(kPortCombo));
    EXPECT_EQ(window->GetCurSel(kPortCombo), 0);
    const Lamp* lamp = window->GetLamp(kConnectionLampSlot);
    EXPECT_EQ(lamp->fill, kBlue);
    EXPECT_EQ(lamp->text, "unit");
    EXPECT_EQ(lamp->toolTip, "Connected again after the link was lost.\n" + link);
    EXPECT_EQ(Log(), LinkLostLog() + ReconnectedLog());
    window_test::ProcessEvents();
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_FALSE(window->IsTimerRunning(kReconnectTimerId)) << "once: the wait is over";

    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        window->ShowWindow(true);
        window_test::ProcessEvents();
        const std::string path = std::string(directory) + "/tembrik-reconnected.png";
        EXPECT_TRUE(window_test::SaveImage(*window, path)) << path;
    }

    // The new line carries what the window sends: the update's first request.
    SelectFile(WriteFile("acu.hex", VersionRecord(1, 300) + DataRecords(16) + EndRecord()));
    ASSERT_TRUE(window_test::Click(window->Page(), software_update::kProgramUpdateButton));
    EXPECT_EQ(ReadFromLine(10),
              (Bytes{0x10, 0x02, 0x04, 0x09, 0x52, 0x09, 0x01, 0x97, 0x10, 0x03}));
}

TEST_F(ReconnectTest, NothingReconnectsAfterTheOperatorDisconnected) {
    PlugUnit();
    AutoConnect();
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    devices.erase(dir + "/unit");  // unplugged while the port is closed
    clock.Advance(1000);
    OpenUnit();
    clock.Advance(5000);
    window_test::ProcessEvents();
    EXPECT_FALSE(window->PortOpen());
    EXPECT_FALSE(window->IsTimerRunning(kReconnectTimerId));
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(ReconnectTest, PickingAnotherPortEndsTheWait) {
    ports = {"/nonexistent/ttyS0"};
    ConnectAndLoseTheUnit();
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ExpectTheWaitEnded();
}

// Connect takes over from the wait whatever it gives; here the lost port, still away.
TEST_F(ReconnectTest, ConnectEndsTheWait) {
    ConnectAndLoseTheUnit();
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text.rfind(link + " is not connected.", 0), 0u);
    ExpectTheWaitEnded();
}

TEST_F(ReconnectTest, ConnectingElsewhereEndsTheWait) {
    const std::string otherLink = PlugDevice(dir + "/other");
    ports = {otherLink};
    ConnectAndLoseTheUnit();  // the unit is entry 0, the other port entry 1
    ASSERT_TRUE(window_test::Pick(*window, kPortCombo, 1));
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));
    ASSERT_TRUE(window->PortOpen());
    EXPECT_EQ(window->GetLamp(kConnectionLampSlot)->toolTip, otherLink) << "an ordinary connection";
    ASSERT_TRUE(window_test::Click(*window, kConnectButton));  // and away again
    ExpectTheWaitEnded();
}

// An update cut by the lost link fails by its time-out, as it would without the reconnection;
// the connection comes back only after that, and nothing of the update is sent again.
TEST_F(ReconnectTest, AnUpdateCutByTheLostLinkStaysFailed) {
    link = PlugUnit();
    AutoConnect();
    SelectFile(WriteFile("acu.hex", VersionRecord(1, 300) + DataRecords(16) + EndRecord()));
    const std::string loaded = Log();
    ASSERT_TRUE(window_test::Click(window->Page(), software_update::kProgramUpdateButton));
    ASSERT_EQ(ReadFromLine(10).size(), 10u);
    UnplugUnit();
    OpenUnit();  // back at once

    clock.Advance(3000);
    EXPECT_TRUE(window->Sequence().Running());
    EXPECT_FALSE(window->PortOpen()) << "no port opens under a running update";
    clock.Advance(1000);
    EXPECT_FALSE(window->Sequence().Running());
    EXPECT_TRUE(window->PortOpen());
    EXPECT_EQ(Log().substr(loaded.size()),
              LinkLostLog() + "\r\n>> ACU Connecting... failed.  timeout. " + ReconnectedLog());
    clock.Advance(5000);
    EXPECT_TRUE(LineIsQuiet()) << "the update is not sent again";
    EXPECT_FALSE(window->Sequence().Running());
}

}  // namespace
}  // namespace orv::test
