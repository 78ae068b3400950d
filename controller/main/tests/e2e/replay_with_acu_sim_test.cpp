// Recorded sessions replayed by acu-sim --replay against the controller's window, in real time
// (the logs in simulators/acu/tests/e2e/replay/):
// - a target change (target_change.log, traced from acu-sim's model by the first test with
//   ORV_E2E_TRACE) with the desk operator's click a few seconds off the site's: the controller
//   sees the tracking answers until its own target change, the tracking of the new target after;
// - a line that hung up and came back (hang_up_and_return.log, the same handshake and polls
//   around a loss of the link and its return): the controller meets the hang-up and connects
//   again by itself;
// - a log saved late in a long session (target_change.log's session made twelve minutes long and
//   cut to its last ten as "Save Traffic Log..." cuts and writes it), with the model's help: the
//   model answers the handshake the log lacks, the record the polls and the target change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "controller/defaults/tests/e2e/acu_sim_window.h"
#include "serial/traffic_history.h"
#include "serial/traffic_log_reader.h"
#include "serial/traffic_recorder.h"
#include "simulators/common/simulator_line.h"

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
    // of the list; returns when the antenna tracks it (and a replay told no divergence, its
    // summary in `summary`).
    void ChangeTargetAfter(const Desk& desk, std::string* summary = nullptr) {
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
            const std::string told = EndReplay();
            EXPECT_NE(told.find("0 divergences; the program followed the record"),
                      std::string::npos)
                << told;
            if (summary != nullptr) {
                *summary = told;
            }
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

// target_change.log's session made long and saved late: its handshake, a poll a second while the
// dish tracks the first target (the recorded answers, the last of them again) for 700 s, the
// target change and a poll a second for 20 s after it (the recorded answers likewise); cut to
// the last ten minutes by the recorder's own history and written as "Save Traffic Log..."
// writes it, in a folder of its own that goes with it.
struct TenMinuteLog {
    TenMinuteLog() : folder(NewScratchFolder("replay-e2e")) { Write(); }
    ~TenMinuteLog() {
        std::remove(path.c_str());
        std::remove(folder.c_str());
    }

    std::string folder;
    std::string path;     // empty when it could not be made
    size_t requests = 0;  // its written frames

  private:
    void Write();
};

void TenMinuteLog::Write() {
    ASSERT_FALSE(folder.empty());
    std::string error;
    const std::optional<TrafficLog> site = ReadTrafficLog(kLog, &error);
    ASSERT_TRUE(site) << error;
    std::vector<TrafficEvent> handshake;
    std::vector<TrafficEvent> before;  // the polls' answers before the target change
    std::vector<TrafficEvent> after;   // and after it
    std::vector<TrafficEvent> change;  // the target change and its answer
    std::optional<TrafficEvent> poll;
    for (const TrafficEvent& event : site->events) {
        const bool isPoll = event.text == "STATUS";
        if (event.direction == TrafficDirection::Written && isPoll) {
            poll = event;
        } else if (!poll) {
            handshake.push_back(event);
        } else if (event.text == "TARGET_CHANGE") {
            change.push_back(event);
        } else if (event.direction == TrafficDirection::Read && isPoll) {
            (change.empty() ? before : after).push_back(event);
        }
    }
    ASSERT_TRUE(poll && !before.empty() && change.size() == 2 && !after.empty());
    TrafficHistory history(TrafficRecorder::kHistoryMicros, TrafficRecorder::kHistoryBytes);
    for (const TrafficEvent& event : handshake) {
        history.Add(event);
    }
    constexpr int64_t kSecond = 1'000'000;
    int64_t at = poll->micros;
    const auto polls = [&](const std::vector<TrafficEvent>& answers, int count) {
        for (int i = 0; i < count; ++i, at += kSecond) {
            TrafficEvent request = *poll;
            request.micros = at;
            TrafficEvent answer =
                answers[std::min<size_t>(static_cast<size_t>(i), answers.size() - 1)];
            answer.micros = at + 400;
            history.Add(request);
            history.Add(answer);
        }
    };
    polls(before, 700);
    for (TrafficEvent event : change) {
        event.micros += at - kSecond - change[0].micros + 1000;
        history.Add(event);
    }
    polls(after, 20);
    history.Add({at, TrafficDirection::Link, {}, "closed /dev/ttyUSB0"});

    const bool handshakeKept =
        std::any_of(history.Events().begin(), history.Events().end(),
                    [](const TrafficEvent& event) { return event.text == "CONNECT"; });
    ASSERT_FALSE(handshakeKept) << "the ten minutes saved hold no handshake";
    const std::string written = folder + "/ten-minutes.log";
    std::ofstream file(written);
    file << "# orvanel e2e port /dev/ttyUSB0 started 2027-01-03T08:00:00+0000\n";
    for (const TrafficEvent& event : history.Events()) {
        file << FormatTrafficLine(event) << "\n";
        requests += event.direction == TrafficDirection::Written ? 1 : 0;
    }
    ASSERT_TRUE(file.flush());
    path = written;
}

TEST_F(ReplayWithAcuSim, ATenMinuteLogOfALongSessionReplaysWithTheModelsHelp) {
    const TenMinuteLog log;
    ASSERT_FALSE(log.path.empty());
    std::string summary;
    ChangeTargetAfter({{"--replay", log.path, "--model"}, 3}, &summary);
    // CONNECT, ANTENNA_INFO, REGION_INFO and SATELLITE_INFO for each of the five satellites;
    // the polls and the target change from the record.
    EXPECT_NE(summary.find(" of " + std::to_string(log.requests) +
                           " recorded requests, 8 answered by the model, 0 not in the record"),
              std::string::npos)
        << summary;
}

TEST_F(ReplayWithAcuSim, ATenMinuteLogOfALongSessionAnswersNothingWithoutTheModel) {
    const TenMinuteLog log;
    ASSERT_FALSE(log.path.empty());
    readSimulatorErrors = true;
    Start({"--replay", log.path});
    // The controller's CONNECT is not in the record: the replay's first report tells it.
    std::string report;
    ASSERT_TRUE(window_test::WaitUntil(
        [&] {
            report = ReadSimulatorLine("acu-sim: [", std::chrono::milliseconds(0));
            return !report.empty();
        },
        10000));
    EXPECT_NE(report.find("not in the record (02 01 01 02 03)"), std::string::npos) << report;
    EXPECT_FALSE(window->IsTimerRunning(STATUS)) << "no handshake, no poll";
    const std::string summary = EndReplay();
    EXPECT_NE(
        summary.find("replay answered 0 of " + std::to_string(log.requests) + " recorded requests"),
        std::string::npos)
        << summary;
}

}  // namespace
}  // namespace orv::test
