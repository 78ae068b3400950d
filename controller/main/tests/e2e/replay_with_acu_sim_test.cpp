// Recorded sessions replayed by acu-sim --replay against the controller's window, in real time
// (the logs in simulators/acu/tests/e2e/replay/):
// - a target change (target_change.log, traced from acu-sim's model by the first test with
//   ORV_E2E_TRACE) with the desk operator's click a few seconds off the site's: the controller
//   sees the tracking answers until its own target change, the tracking of the new target after;
// - a line that hung up and came back (hang_up_and_return.log, the same handshake and polls
//   around a loss of the link and its return): the controller meets the hang-up and connects
//   again by itself.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "controller/defaults/tests/e2e/acu_sim_window.h"

namespace orv::test {
namespace {

constexpr uint8_t kTracking = 4;
constexpr const char* kLog = REPLAY_DIR "/target_change.log";

struct Desk {
    std::vector<std::string> simulatorFlags;
    size_t pollsBeforeClick;  // the site's click came after 4; a poll a second
};

class ReplayWithAcuSim : public AcuSimWindowTest {
  protected:
    const std::deque<StatusSample>& Samples() { return window->Monitor().History().Samples(); }

    // The handshake, `polls` STATUS answers, then "  Target    Change" to the second satellite
    // of the list; returns when the antenna tracks it (and a replay told no divergence).
    void ChangeTargetAfter(const Desk& desk) {
        const bool replays = !desk.simulatorFlags.empty();
        readSimulatorErrors = replays;
        Start(desk.simulatorFlags);
        COrvanelDlg& w = *window;
        w.OnSystemCommand(COrvanelDlg::kMonitorCommand);
        WaitForHandshake();
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return Samples().size() >= desk.pollsBeforeClick; }, 20000));
        ASSERT_GT(w.GetCount(main_dlg::kSatelliteCombo), 1);
        const std::string oldTarget = Samples().back().targetName;
        ASSERT_TRUE(window_test::Pick(w, main_dlg::kSatelliteCombo, 1));
        ASSERT_TRUE(window_test::Click(w, main_dlg::kTargetChangeButton));
        const size_t clickedAt = Samples().size();
        ASSERT_TRUE(window_test::WaitUntil(
            [&] {
                return Samples().back().targetName != oldTarget &&
                       Samples().back().antennaState == kTracking;
            },
            30000));
        for (size_t i = 0; i < clickedAt; ++i) {
            EXPECT_EQ(Samples()[i].targetName, oldTarget) << "answer " << i << " before the click";
        }
        EXPECT_EQ(Samples().back().targetName,
                  Trimmed(w.GetItemText(main_dlg::kSatelliteCombo, 1)));
        EXPECT_TRUE(prompts.Messages().empty()) << prompts.Messages().back().text;
        if (replays) {
            const std::string summary = EndReplay();
            EXPECT_NE(summary.find("0 divergences; the program followed the record"),
                      std::string::npos)
                << summary;
        }
    }

    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) {
            text.pop_back();
        }
        return text;
    }
};

TEST_F(ReplayWithAcuSim, OnSite) {
    ChangeTargetAfter({{}, 4});
}

TEST_F(ReplayWithAcuSim, AtTheDeskThreeSecondsLater) {
    ChangeTargetAfter({{"--replay", kLog}, 7});
}

TEST_F(ReplayWithAcuSim, AtTheDeskThreeSecondsEarlier) {
    ChangeTargetAfter({{"--replay", kLog}, 1});
}

TEST_F(ReplayWithAcuSim, ARecordedHangUpEndsTheLineAndItsReturnBringsItBack) {
    readSimulatorErrors = true;
    Start({"--replay", REPLAY_DIR "/hang_up_and_return.log"});
    COrvanelDlg& w = *window;
    WaitForHandshake();
    ASSERT_TRUE(window_test::WaitUntil([&] { return !w.Data().connected; }, 10000));
    WaitForHandshake();
    EXPECT_EQ(w.GetCount(main_dlg::kSatelliteCombo), 5);
    const std::string summary = EndReplay();
    EXPECT_NE(summary.find("the line hung up as recorded at line 23 and came back at line 24"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("0 divergences"), std::string::npos) << summary;
}

}  // namespace
}  // namespace orv::test
