// "   Load   Default Data" and "Update Default Data" in the main window: the file dialog, the
// Administrator's lists, both guards, the progress window and an upload that stops answering.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "controller/main/tests/main_window_fixture.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/main_dialog.h"
#include "controller/resources/progress_dialogs.h"
#include "platform/testing/window_driver.h"

namespace orv::test {
namespace {

using namespace main_dlg;

// SAMPLES_DIR has to be a string literal macro, since it joins the file name by literal
// concatenation.
const std::string kAllContinents = SAMPLES_DIR "/all_continents.sif";
const std::string kSingleRegion = SAMPLES_DIR "/single_region.sif";

// Reads the rows in index order, so one comparison checks a list's length, its order and the
// padding of its texts.
std::vector<std::string> Entries(Dialog& dialog, int id) {
    std::vector<std::string> entries;
    for (int i = 0; i < dialog.GetCount(id); ++i) {
        entries.push_back(dialog.GetItemText(id, i));
    }
    return entries;
}

std::string WriteFile(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) {
        out << line << "\r\n";
    }
    return path;
}

class DefaultDataTest : public MainWindowTest {
  protected:
    // The path must be queued before the click, because the click runs the file dialog and the
    // dialog takes its answer from the queue.
    void Load(const std::string& path) {
        prompts.QueueFile(path);
        ASSERT_TRUE(window_test::Click(*window, kLoadDefaultDataButton));
    }

    // Connected, the handshake done and the antenna in setup mode; written bytes start afresh.
    void InSetupMode() {
        ConnectWithHandshake();
        ASSERT_TRUE(window_test::Click(*window, kSetupModeButton));
        Serve();
        // Checked after Serve(), when the unit's answer has been handled; the click by itself only
        // asks for setup mode.
        ASSERT_TRUE(window->Data().acu_status.setup_mode);
        ForgetWritten();
        prompts.ClearRecords();
    }

    Administrator& Admin() { return window->AdministratorPage(); }
    Update_Progress& Progress() { return window->UpdateProgressWindow(); }
};

// Follows one load through the model, both Administrator lists and the main window's satellite
// combo.
TEST_F(DefaultDataTest, ASingleRegionFileBecomesTheCurrentRegionWithDisabledLists) {
    Load(kSingleRegion);
    EXPECT_EQ(prompts.FileFilters(), std::vector<std::string>{"sif File(*.sif)|*.SIF||"});
    const ControllerData& data = window->Data();
    EXPECT_TRUE(data.default_data.loaded);
    EXPECT_EQ(data.selection.continent, 3);
    EXPECT_EQ(data.selection.region, 7);
    using namespace administrator;
    // Names keep their fixed width in the lists: 9 characters for a continent, 12 for a region, so
    // "EAST-COAST" ends in two spaces.
    EXPECT_EQ(Entries(Admin(), kContinentList), std::vector<std::string>{"N.America"});
    EXPECT_EQ(Entries(Admin(), kRegionList), std::vector<std::string>{"EAST-COAST  "});
    // Row 0 is selected although the data say continent 3, region 7. With a single entry in each
    // list, a row number is not a continent or region number.
    EXPECT_EQ(Admin().GetCurSel(kContinentList), 0);
    EXPECT_EQ(Admin().GetCurSel(kRegionList), 0);
    EXPECT_FALSE(Admin().IsControlEnabled(kContinentList));
    EXPECT_FALSE(Admin().IsControlEnabled(kRegionList));
    // The region's satellites came from the library onto the main window.
    EXPECT_EQ(Entries(*window, kSatelliteCombo),
              (std::vector<std::string>{"ATLANTIC-1", "ATLANTIC-2"}));
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(port->written.empty()) << "a load sends nothing";
}

TEST_F(DefaultDataTest, AnAllContinentsFileListsEveryContinentAndTheFirstOnesRegions) {
    Load(kAllContinents);
    using namespace administrator;
    EXPECT_EQ(Entries(Admin(), kContinentList),
              (std::vector<std::string>{"Europe   ", "Asia     ", "Oceania  ", "N.America",
                                        "S.America", "Africa   "}));
    // Just the regions of continent 0, the current one, are listed; the other continents' regions
    // are loaded but not shown.
    EXPECT_EQ(Entries(Admin(), kRegionList),
              (std::vector<std::string>{"NORTH-EUROPE", "SOUTH-EUROPE"}));
    EXPECT_TRUE(Admin().IsControlEnabled(kContinentList));
    EXPECT_TRUE(Admin().IsControlEnabled(kRegionList));
    EXPECT_EQ(window->Data().selection.continent, 0);
    EXPECT_EQ(window->Data().selection.region, 0);
    // The combo selects the satellite that the file marks as target, here the second one, and not
    // simply the first row.
    EXPECT_EQ(window->Data().selection.target_index, 1);
    EXPECT_EQ(window->GetCurSel(kSatelliteCombo), 1);
}

// Covers the case between the other two kinds of file: the continent is fixed, so its list is
// disabled, while the region can still be chosen.
TEST_F(DefaultDataTest, AOneContinentFileListsItsRegionsUnderOneDisabledContinent) {
    // Lines that are not set stay empty. The two region blocks start seven elements apart, at 9
    // and 16, each with its continent and region numbers followed by a line that begins with the
    // name.
    std::vector<std::string> lines(30);
    lines[1] = "10 2";  // continent 4, two regions
    lines[9] = "4 0";
    lines[10] = "PAMPA 0 0";
    lines[16] = "4 1";
    lines[17] = "ANDES 0 0";
    Load(WriteFile("one_continent.sif", lines));
    using namespace administrator;
    EXPECT_EQ(Entries(Admin(), kContinentList), std::vector<std::string>{"S.America"});
    EXPECT_FALSE(Admin().IsControlEnabled(kContinentList));
    EXPECT_EQ(Entries(Admin(), kRegionList),
              (std::vector<std::string>{"PAMPA       ", "ANDES       "}));
    EXPECT_TRUE(Admin().IsControlEnabled(kRegionList));
    // The data hold the real continent number 4 even though the list shows it in row 0.
    EXPECT_EQ(window->Data().selection.continent, 4);
    EXPECT_EQ(window->Data().selection.region, 0);
}

TEST_F(DefaultDataTest, CancelChangesNothing) {
    // An empty optional plays the part of the dialog's Cancel button.
    prompts.QueueFile(std::nullopt);
    ASSERT_TRUE(window_test::Click(*window, kLoadDefaultDataButton));
    EXPECT_FALSE(window->Data().default_data.loaded);
    EXPECT_EQ(Admin().GetCount(administrator::kRegionList), 0);
}

// The faulty line comes after a region name that could already have been taken over, so this shows
// that a refused file leaves no part of itself behind.
TEST_F(DefaultDataTest, AFileWithoutRoomIsRefusedWholeAndTheEarlierLoadStays) {
    Load(kSingleRegion);
    std::vector<std::string> lines(30);
    lines[1] = "12 1 0 0 0 0 0";
    lines[9] = "0 0";
    lines[10] = "OVERWRITTEN 0 0";
    lines[16] = "2";
    lines[18] = "1";
    lines[19] = "NAME-TOO-LONG 100 E";
    Load(WriteFile("too_long.sif", lines));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text,
              " This satellite information file cannot be loaded !!! \r\n Line 20: satellite name "
              "longer than 10 characters. \r\n The data loaded before is kept. ");
    EXPECT_EQ(Shown()[0].icon, Icon::Exclamation);
    // Still the mode of the first file; the refused one begins with 12.
    EXPECT_EQ(window->Data().default_data.file_mode, 3);
    // 'O' would be the first letter of OVERWRITTEN, which the refused file gives to region 0 of
    // continent 0.
    EXPECT_NE(window->Data().Region(0, 0).name[0], 'O');
    EXPECT_EQ(Entries(Admin(), administrator::kRegionList),
              std::vector<std::string>{"EAST-COAST  "});
}

// The command line's file: loaded without a dialog; one that cannot be read is reported once and
// changes nothing.
TEST_F(DefaultDataTest, TheCommandLinesFileLoadsWithoutADialogOrIsReportedOnce) {
    window->LoadDefaultDataFile("/nonexistent/region.sif", true);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], (ShownMessage{" Cannot read the file !!! \r\n /nonexistent/region.sif ",
                                        Buttons::Ok, Icon::Exclamation}));
    EXPECT_FALSE(window->Data().default_data.loaded);

    window->LoadDefaultDataFile(kSingleRegion, true);
    // No filter was recorded, which shows that the file dialog never opened.
    EXPECT_TRUE(prompts.FileFilters().empty());
    // The one message is still that of the unreadable file; the successful load adds none.
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(window->Data().default_data.loaded);
    EXPECT_EQ(window->Data().selection.region, 7);
}

// The command line's file waits for the start-up handshake, which would otherwise replace the
// file's current region and satellite count by the unit's.
TEST_F(DefaultDataTest, TheCommandLinesFileLoadsAfterTheStartUpHandshake) {
    window->LoadDefaultDataFileAfterConnect(kSingleRegion);
    AutoConnect();
    EXPECT_FALSE(window->Data().default_data.loaded) << "not while the handshake runs";
    Serve();
    const ControllerData& data = window->Data();
    EXPECT_TRUE(data.default_data.loaded);
    // The file's own count, matching its two satellites, and not the one received in the
    // handshake.
    EXPECT_EQ(data.default_data.satellite_count, 2);
    EXPECT_EQ(data.selection.continent, 3);
    EXPECT_EQ(data.selection.region, 7);
    EXPECT_EQ(window->GetItemText(kSatelliteCombo, 0), "ATLANTIC-1");
    // Loading the file at the end of the handshake must not keep the status poll from starting.
    EXPECT_TRUE(window->IsTimerRunning(STATUS));
}

TEST_F(DefaultDataTest, WithoutAPortTheCommandLinesFileLoadsAfterTheFirstConnectTry) {
    // Without a port there is no handshake whose end could trigger the load, so the first connect
    // try does it instead, at exactly 200 on the test clock.
    ports.clear();
    window->LoadDefaultDataFileAfterConnect(kSingleRegion);
    clock.Advance(199);
    EXPECT_FALSE(window->Data().default_data.loaded);
    clock.Advance(1);
    EXPECT_TRUE(window->Data().default_data.loaded);
    EXPECT_EQ(window->Data().selection.region, 7);
}

// Each guard is reached with the other condition met or already passed, so each message can be put
// down to one cause.
TEST_F(DefaultDataTest, UpdateGuardsSetupModeThenTheLoad) {
    window->OnCommand(kUpdateDefaultDataButton);  // not connected: nothing at all
    EXPECT_TRUE(Shown().empty());

    ConnectWithHandshake();
    ForgetWritten();
    // Both values matter: the guard accepts the setup flag or antenna state 6, so the flag must be
    // off and the state something else for it to refuse.
    window->Data().acu_status.setup_mode = false;
    window->Data().acu_status.antenna_state = 4;
    // With a file loaded, the setup mode guard is the only one left that can refuse the first
    // click.
    Load(kSingleRegion);
    ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
    window->Data().acu_status.antenna_state = 6;  // stopped counts as setup mode
    // The setup mode guard now passes, so the second click gets as far as the check for loaded
    // data.
    window->Data().default_data.loaded = false;
    ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0], (ShownMessage{" Not Setup mode !!! \r\n Try again after Setup mode !!!",
                                        Buttons::Ok, Icon::Exclamation}));
    EXPECT_EQ(Shown()[1], (ShownMessage{" Not Update Data !!! \r\n Try again after Update Data !!!",
                                        Buttons::Ok, Icon::Exclamation}));
    // Status polls may run at any time, so they are allowed here; an upload command of any kind
    // would fail the test.
    for (uint8_t code : SentCodes()) {
        EXPECT_EQ(code, STATUS) << "only the poll went out";
    }
}

TEST_F(DefaultDataTest, UpdateUploadsTheFileCountingEveryAnswer) {
    InSetupMode();
    Load(kAllContinents);
    ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
    const ControllerData& data = window->Data();
    // Six regions and eight satellites, added up from the file's counts before anything is sent.
    EXPECT_EQ(data.transfer.progress_total, 6u + 8u);
    EXPECT_TRUE(Progress().IsWindowVisible());
    EXPECT_FALSE(window->IsWindowEnabled());
    EXPECT_TRUE(data.busy);
    // The click sends the begin command alone. Each later step waits for the answer to the one
    // before it.
    EXPECT_EQ(SentCodes(), std::vector<uint8_t>{DATA_UPDATE_BEGIN});

    // The walk sends region 0 of N. America too, whose count is 0: 7 region answers and 8
    // satellite answers for a total of 14. The bar stays full and the text stops at 100.
    Serve();
    // The counter itself is not limited and ends one above the total; the limits apply where the
    // bar and the text are set.
    EXPECT_EQ(data.transfer.progress_count, 15u);
    EXPECT_EQ(Progress().GetText(progress_dialog::kPercent), "100");
    EXPECT_EQ(Progress().GetProgressPos(progress_dialog::kBar), 14);
    EXPECT_FALSE(Progress().IsWindowVisible());
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_FALSE(data.busy);
    EXPECT_TRUE(Shown().empty());

    // The ACU holds the file's regions, values in whole hundredths as the file writes them.
    const auto& regions = acu.Data().regions;
    const auto south = regions.find({0, 1});
    ASSERT_NE(south, regions.end());
    EXPECT_EQ(south->second.name, acusim::PaddedText<12>("SOUTH-EUROPE"));
    // Conversion to hundredths must round. As doubles, 0.29 * 100 is just below 29 and 1.15 * 100
    // just below 115, so cutting off the fraction would give 28 and -114.
    EXPECT_EQ(south->second.common.elAdjust100, 29);
    EXPECT_EQ(south->second.common.skewAdjust100, -115);
    EXPECT_EQ(acu.Data().dataId, 7);
    // With SOUTH-EUROPE these five make up the six counted regions. Continent 3 is left out
    // because its count is 0, although the walk sends a region for it.
    for (const auto& [key, name] :
         std::vector<std::pair<acusim::RegionKey, const char*>>{{{0, 0}, "NORTH-EUROPE"},
                                                                {{1, 0}, "EAST-ASIA"},
                                                                {{2, 0}, "AUSTRALIA"},
                                                                {{4, 0}, "S-AMERICA"},
                                                                {{5, 0}, "SOUTH-AFRICA"}}) {
        ASSERT_TRUE(regions.count(key)) << name;
        EXPECT_EQ(regions.at(key).name, acusim::PaddedText<12>(name));
    }
}

TEST_F(DefaultDataTest, PercentageFollowsTheAnswersOfASingleRegionUpload) {
    InSetupMode();
    Load(kSingleRegion);
    ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
    // One region plus its two satellites. The answer to the begin command is not part of the
    // total.
    EXPECT_EQ(window->Data().transfer.progress_total, 3u);
    // Begin, region: 1 of 3.
    Receive({DATA_UPDATE_BEGIN});
    Receive({DATA_UPDATE_REGION});
    EXPECT_EQ(Progress().GetText(progress_dialog::kPercent), "33");
    EXPECT_EQ(Progress().GetProgressPos(progress_dialog::kBar), 1);
    Receive({DATA_UPDATE_SATELLITE});
    // The percentage is rounded down: 2 * 100 / 3 gives 66, not 67.
    EXPECT_EQ(Progress().GetText(progress_dialog::kPercent), "66");
}

// Checks both sides of the time limit, then that ending the upload restores everything its start
// had locked.
TEST_F(DefaultDataTest, AnUploadThatStopsAnsweringEndsOnceWithTheWindowUsable) {
    InSetupMode();
    Load(kAllContinents);
    ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
    Receive({DATA_UPDATE_BEGIN});
    Receive({DATA_UPDATE_REGION});  // region 0 done; region 1 is sent and never answered
    // Drops the commands sent so far, so the last check sees only what is written after the unit
    // falls silent.
    ForgetWritten();
    // The limit is 2000 from the last answer: nothing may show at 1999, and the next step ends the
    // upload.
    clock.Advance(1999);
    EXPECT_TRUE(Shown().empty());
    clock.Advance(1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0],
              (ShownMessage{" The unit stopped answering !!! \r\n The data on the unit may be "
                            "incomplete. ",
                            Buttons::Ok, Icon::Exclamation}));
    EXPECT_FALSE(Progress().IsWindowVisible());
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_FALSE(window->Data().busy);
    // Besides the main window, the page selected in the page list must be visible again.
    EXPECT_TRUE(window->Page(window->GetCurSel(kPageList))->IsWindowVisible());

    // Fifteen more time limits pass, enough to reveal a timer left running or a retry.
    clock.Advance(30000);
    EXPECT_EQ(Shown().size(), 1u) << "one message, no loop";
    EXPECT_TRUE(port->written.empty()) << "nothing re-sent";
}

// Here the link ends the upload instead of the time limit. The clock is not advanced, so the
// clean-up has to happen within OnLinkLost() itself.
TEST_F(DefaultDataTest, ALostLinkDuringAnUploadLeavesTheWindowUsable) {
    InSetupMode();
    Load(kAllContinents);
    ASSERT_TRUE(window_test::Click(*window, kUpdateDefaultDataButton));
    Receive({DATA_UPDATE_BEGIN});
    // The port must already report itself closed when the window is told about the loss.
    port->connected = false;
    window->OnLinkLost();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "The serial port /dev/pts/acu was disconnected.");
    EXPECT_FALSE(Progress().IsWindowVisible());
    EXPECT_TRUE(window->IsWindowEnabled());
    EXPECT_FALSE(window->Data().busy);
}

TEST_F(DefaultDataTest, AHandshakeThatStopsAnsweringClearsTheBusyFlag) {
    AutoConnect();
    Serve();
    // Makes Requests()[0] below the request that the button sends, not one from the start-up
    // handshake.
    ForgetWritten();
    ASSERT_TRUE(window_test::Click(*window, kGetAntennaInfoButton));
    // Answers the first request by hand, passing its code byte alone, instead of calling Serve(),
    // which would let the whole exchange finish.
    Receive(*acu.Handle(PayloadView{Requests()[0].data(), 1}, Now()));  // ANTENNA_INFO answered
    EXPECT_TRUE(window->Data().busy);
    // A handshake gives up after 1000, half the limit of an upload, and does so without a message.
    clock.Advance(1000);  // REGION_INFO is never answered
    EXPECT_FALSE(window->Data().busy);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace orv::test
