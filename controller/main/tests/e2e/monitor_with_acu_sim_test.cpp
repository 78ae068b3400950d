// The monitor window against acu-sim on a pseudo-terminal, in real time: the dish's reported
// pointing comes to meet the target's computed one while the antenna tracks, follows a target
// change, and both views go idle when the simulator goes away. With ORV_SCREENSHOT_DIR=DIR
// the monitor is saved as DIR/monitor-moving.png (slewing to the new target),
// DIR/monitor-tracking.png and DIR/monitor-lost-link.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "controller/defaults/tests/e2e/acu_sim_window.h"
#include "controller/resources/monitor_dialog.h"
#include "platform/display_list.h"

namespace orv::test {
namespace {

constexpr uint8_t kSearch = 3;
constexpr uint8_t kTracking = 4;

// Degrees between two azimuths, across north where that is shorter.
double AzimuthApart(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

bool Shows(const Dialog& monitor, int id, const std::string& text) {
    const DisplayList* list = monitor.GetDisplayList(id);
    if (list == nullptr) {
        return false;
    }
    for (const DisplayItem& item : list->items) {
        const auto* t = std::get_if<TextItem>(&item);
        if (t != nullptr && t->text == text) {
            return true;
        }
    }
    return false;
}

class MonitorWithAcuSim : public AcuSimWindowTest {
  protected:
    const StatusSample& Latest() { return window->Monitor().History().Samples().back(); }
    bool InState(uint8_t state) {
        const auto& samples = window->Monitor().History().Samples();
        return !samples.empty() && samples.back().antennaState == state;
    }

    // The working satellite whose orbital position lies farthest from the target's.
    int FarthestSatellite() {
        const ControllerData& data = window->Data();
        const auto east = [](const SatelliteRecord& s) {
            return s.hemisphere == 'W' ? -s.longitude : s.longitude;
        };
        const double from = east(data.WorkingSatellites[data.selection.target_index]);
        int farthest = 0;
        for (int i = 1; i < window->GetCount(main_dlg::kSatelliteCombo); ++i) {
            if (std::fabs(east(data.WorkingSatellites[i]) - from) >
                std::fabs(east(data.WorkingSatellites[farthest]) - from)) {
                farthest = i;
            }
        }
        return farthest;
    }

    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("ORV_SCREENSHOT_DIR")) {
            EXPECT_TRUE(window_test::SaveImage(window->Monitor(), std::string(dir) + "/" + name));
        }
    }
};

TEST_F(MonitorWithAcuSim, TheDishMeetsItsTargetFollowsAChangeAndGoesIdleWithTheLink) {
    Start();
    COrvanelDlg& w = *window;
    w.OnSystemCommand(COrvanelDlg::kMonitorCommand);
    MonitorWindow& monitor = w.Monitor();
    ASSERT_TRUE(monitor.IsWindowVisible());

    ASSERT_TRUE(window_test::WaitUntil([&] { return InState(kTracking); }, 20000));
    // Tracking: the dish points where the controller computes the target to be (the unit adds
    // its region's elevation adjustment, a fraction of a degree).
    EXPECT_LT(AzimuthApart(Latest().dish.azimuth, Latest().target.azimuth), 1.0);
    EXPECT_LT(std::fabs(Latest().dish.elevation - Latest().target.elevation), 2.0);
    Screenshot("monitor-tracking.png");

    // The satellite farthest away: the dish slews over to it.
    ASSERT_GT(w.GetCount(main_dlg::kSatelliteCombo), 1);
    ASSERT_TRUE(window_test::Pick(w, main_dlg::kSatelliteCombo, FarthestSatellite()));
    ASSERT_TRUE(window_test::Click(w, main_dlg::kTargetChangeButton));
    const std::string oldTarget = Latest().targetName;
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return InState(kSearch) && Latest().targetName != oldTarget; }, 10000));
    // On the way, where the poll catches it there.
    window_test::WaitUntil(
        [&] {
            return InState(kTracking) ||
                   AzimuthApart(Latest().dish.azimuth, Latest().target.azimuth) > 3.0;
        },
        5000);
    Screenshot("monitor-moving.png");
    ASSERT_TRUE(window_test::WaitUntil([&] { return InState(kTracking); }, 30000));
    EXPECT_LT(AzimuthApart(Latest().dish.azimuth, Latest().target.azimuth), 1.0);
    EXPECT_FALSE(Shows(monitor, monitor_dlg::kSkyView, "No link"));

    // The simulator goes away: both views say so.
    StopSimulator();
    ASSERT_TRUE(window_test::WaitUntil([&] { return !monitor.History().Linked(); }, 10000));
    window_test::ProcessEvents();
    EXPECT_TRUE(Shows(monitor, monitor_dlg::kSkyView, "No link"));
    EXPECT_TRUE(Shows(monitor, monitor_dlg::kSignalChart, "No link"));
    Screenshot("monitor-lost-link.png");
}

}  // namespace
}  // namespace orv::test
