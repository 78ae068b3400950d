// Default data against acu-sim: a loaded file uploaded by "Update Default Data" and read back,
// the upload the unit starts itself, and an upload whose answers get lost.
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "controller/defaults/tests/e2e/acu_sim_window.h"
#include "controller/resources/administrator_page.h"

namespace orv::test {
namespace {

using namespace main_dlg;

const std::string kAllContinents = SAMPLES_DIR "/all_continents.sif";

std::vector<std::string> Entries(Dialog& dialog, int id) {
    std::vector<std::string> entries;
    for (int i = 0; i < dialog.GetCount(id); ++i) {
        entries.push_back(dialog.GetItemText(id, i));
    }
    return entries;
}

class DefaultDataWithAcuSim : public AcuSimWindowTest {
  protected:
    // The handshake, setup mode, and the sample file uploaded by "Update Default Data" with the
    // second region of Europe to become the unit's current region.
    void HandshakeAndUpload(std::vector<std::string> simulatorFlags = {}) {
        Start(simulatorFlags);
        WaitForHandshake();
        COrvanelDlg& w = *window;
        ASSERT_NE(w.GetItemText(kSatelliteCombo, 0), "NORDSAT-1 ") << "the unit's own data first";
        EnterSetupMode();

        prompts.QueueFile(kAllContinents);
        ASSERT_TRUE(window_test::Click(w, kLoadDefaultDataButton));
        w.AdministratorPage().SetCurSel(administrator::kRegionList, 1);
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        ASSERT_TRUE(window_test::Click(w, kUpdateDefaultDataButton));
        ASSERT_TRUE(w.UpdateProgressWindow().IsWindowVisible());
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return !w.Data().busy && !w.UpdateProgressWindow().IsWindowVisible(); }, 20000));
        // The upload's own wall time and the process's processor time meanwhile (every thread:
        // the window's, the serial link's, the recorder's), for scripts/bench-trace.sh, which
        // reads them from --gtest_output=json.
        RecordProperty("upload_wall_ms",
                       static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - wallStart)
                                            .count()));
        RecordProperty("upload_cpu_ms",
                       static_cast<int>((std::clock() - cpuStart) * 1000 / CLOCKS_PER_SEC));
        EXPECT_TRUE(w.IsWindowEnabled());
        EXPECT_EQ(w.Data().transfer.progress_count, 7u + 8u);
    }
};

TEST_F(DefaultDataWithAcuSim, AnUpdatedFileIsWhatTheUnitReportsAfterwards) {
    HandshakeAndUpload();
    COrvanelDlg& w = *window;

    // Read back: the unit's current region, its satellites and its parameters are the file's.
    ASSERT_TRUE(window_test::Click(w, kGetAntennaInfoButton));
    ASSERT_TRUE(window_test::WaitUntil([&] { return !w.Data().busy; }, 10000));
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return w.GetCount(kSatelliteCombo) == 2 && !w.Data().busy; }, 10000));
    EXPECT_FALSE(w.Data().default_data.loaded);
    EXPECT_EQ(Entries(w, kSatelliteCombo), (std::vector<std::string>{"ALPSAT    ", "WESTSAT-2 "}));
    EXPECT_EQ(Entries(w.AdministratorPage(), administrator::kRegionList),
              std::vector<std::string>{"SOUTH-EUROPE"});
    const RegionRecord& region = w.Data().CurrentRegion();
    EXPECT_DOUBLE_EQ(region.el_adjust, 0.29) << "sent as 29 hundredths, as the file says";
    EXPECT_DOUBLE_EQ(region.skew_adjust, -1.15);
    EXPECT_EQ(region.diseqc_mode, 1);
    EXPECT_DOUBLE_EQ(w.Data().WorkingSatellites[1].longitude, 28.2);
    EXPECT_TRUE(prompts.Messages().empty() ||
                prompts.Messages().back().text == " Antenna Setup mode?");
}

// handshake_and_upload.log: the traffic of the test above, recorded from today's controller against
// acu-sim (ORV_E2E_TRACE), played back by acu-sim --replay.
TEST_F(DefaultDataWithAcuSim, ARecordedHandshakeAndUploadReplays) {
    HandshakeAndUpload({"--replay", REPLAY_DIR "/handshake_and_upload.log", "--fast"});
    EXPECT_TRUE(prompts.Messages().empty() ||
                prompts.Messages().back().text == " Antenna Setup mode?");
}

TEST_F(DefaultDataWithAcuSim, TheUnitStartedUploadRunsToItsEndAndConnectsAgain) {
    Start({"--load-begin-after", "4"});
    WaitForHandshake();
    COrvanelDlg& w = *window;
    w.LoadDefaultDataFile(kAllContinents, true);
    // The unit asks for the data, the whole walk is answered, the unit's end starts a new
    // handshake (busy until it is over), which then reads the uploaded region back.
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return w.Data().transfer.upload_satellite == 8 && w.Data().busy; }, 15000));
    ASSERT_TRUE(
        window_test::WaitUntil([&] { return !w.Data().busy && w.IsTimerRunning(STATUS); }, 15000));
    EXPECT_EQ(Entries(w, kSatelliteCombo),
              (std::vector<std::string>{"NORDSAT-1 ", "ALPSAT    ", "WESTSAT-2 "}));
    EXPECT_EQ(Entries(w.AdministratorPage(), administrator::kRegionList),
              std::vector<std::string>{"NORTH-EUROPE"});
    EXPECT_TRUE(w.IsWindowEnabled());
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(DefaultDataWithAcuSim, LostAnswersEndTheUploadOnceWithTheWindowUsable) {
    Start({"--drop-every", "3"});
    COrvanelDlg& w = *window;
    ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().connected; }, 5000));
    // The handshake is over (run through, or ended by a dropped answer): no other exchange runs.
    ASSERT_TRUE(window_test::WaitUntil([&] { return w.Data().transfer.exchange == Exchange::None; },
                                       10000));
    EnterSetupMode();
    prompts.ClearRecords();
    w.LoadDefaultDataFile(kAllContinents, true);
    ASSERT_TRUE(window_test::Click(w, kUpdateDefaultDataButton));
    ASSERT_TRUE(window_test::WaitUntil([&] { return !prompts.Messages().empty(); }, 15000));
    EXPECT_EQ(prompts.Messages()[0].text,
              " The unit stopped answering !!! \r\n The data on the unit may be incomplete. ");
    EXPECT_FALSE(w.UpdateProgressWindow().IsWindowVisible());
    EXPECT_TRUE(w.IsWindowEnabled());
    EXPECT_FALSE(w.Data().busy);
    // No second message, and the window takes commands again.
    EXPECT_FALSE(window_test::WaitUntil([&] { return prompts.Messages().size() > 1; }, 3000));
    EXPECT_TRUE(window_test::Click(w, kGetAntennaInfoButton));
    EXPECT_TRUE(w.Data().busy);
}

}  // namespace
}  // namespace orv::test
