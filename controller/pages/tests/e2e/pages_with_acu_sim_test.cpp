// The pages inside orvanel's main window against acu-sim on a pseudo-terminal, in real time, as
// an installer would use them: setup mode, a satellite edited and read back, a move, the
// self-test with a failing item, and another region chosen.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "controller/main/orvanel_dlg.h"
#include "controller/main/page_host.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/resources/administrator_page.h"
#include "controller/resources/antenna_diagnosis_page.h"
#include "controller/resources/main_dialog.h"
#include "controller/resources/satellite_information_page.h"
#include "controller/resources/set_gps_page.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "serial/port_list.h"
#include "simulators/common/child_process.h"
#include "simulators/common/simulator_line.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;

class PagesWithAcuSim : public ::testing::Test {
  protected:
    void Start(std::vector<std::string> extra = {}) {
        const SimulatorLine line = NewSimulatorLine("orvanel-pages-e2e");
        ASSERT_FALSE(line.link.empty());
        std::vector<std::string> argv = {ACU_SIM_PATH, "--link", line.link};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(m_Simulator.Start(argv));
        ASSERT_TRUE(m_Simulator.WaitForLine("acu-sim: listening on", 10s));
        SetEnvironment("TVRO_SERIAL_PORTS", line.port.c_str());
        OrvanelServices services{
            .prompts = &m_Prompts, .timers = nullptr, .ports = {.listPorts = ListSerialPorts}};
        m_Window = std::make_unique<COrvanelDlg>(services);
        // Connected by itself, the ACU's data read, polling.
        ASSERT_TRUE(window_test::WaitUntil(
            [&] { return W().IsTimerRunning(STATUS) && !W().Data().busy; }, 15000));
    }

    void TearDown() override {
        m_Window.reset();
        m_Simulator.Stop();
        SetEnvironment("TVRO_SERIAL_PORTS", nullptr);
    }

    COrvanelDlg& W() { return *m_Window; }

    // "Setup Mode", confirmed: the ACU stops the antenna.
    void EnterSetupMode() {
        ASSERT_TRUE(window_test::Click(W(), main_dlg::kSetupModeButton));
        ASSERT_TRUE(window_test::WaitUntil([&] { return W().Data().acu_status.setup_mode; }, 5000));
    }

    bool WaitForMessage(const std::string& text, int timeoutMs = 5000) {
        return window_test::WaitUntil(
            [&] {
                for (const ShownMessage& m : m_Prompts.Messages()) {
                    if (m.text == text) {
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
    }

    ChildProcess m_Simulator;
    ScriptedPrompts m_Prompts;
    std::unique_ptr<COrvanelDlg> m_Window;
};

TEST_F(PagesWithAcuSim, EditASatelliteReadItBackAndMoveTheAntenna) {
    Start();
    EnterSetupMode();
    using namespace satellite_information;
    W().ShowPage(kSatelliteInformationPageIndex);
    Dialog& page = W().SatelliteInformationPage();
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 1));
    ASSERT_EQ(page.GetText(kName), "HOTBIRD   ");
    page.ReplaceEditText(kName, "HOTBIRD 13");
    page.ReplaceEditText(kLongitude, "13.5");
    page.ReplaceEditText(kVerticalLowFrequency, "11111");
    ASSERT_TRUE(window_test::Click(page, kEditSatelliteInformation));
    ASSERT_TRUE(WaitForMessage(" Edit Satellite Information Complete !!! "));

    // Read everything again from the ACU: the page shows the edited record.
    ASSERT_TRUE(window_test::Click(W(), main_dlg::kGetAntennaInfoButton));
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return !W().Data().busy && page.GetItemText(kSatelliteList, 1) == "HOTBIRD 13"; },
        10000));
    ASSERT_TRUE(window_test::Pick(page, kSatelliteList, 1));
    EXPECT_EQ(page.GetText(kName), "HOTBIRD 13");
    EXPECT_EQ(page.GetText(kLongitude), "13.5");
    EXPECT_EQ(page.GetText(kVerticalLowFrequency), "11111");
    EXPECT_EQ(page.GetText(kVerticalHighFrequency), "12597");
    EXPECT_EQ(W().GetItemText(main_dlg::kSatelliteCombo, 1), "HOTBIRD 13");

    // The antenna stays stopped (state 6): move it and watch the reported position arrive.
    ASSERT_TRUE(
        window_test::WaitUntil([&] { return W().Data().acu_status.antenna_state == 6; }, 5000));
    using namespace antenna_diagnosis;
    W().ShowPage(kDiagnosisPageIndex);
    Dialog& diagnosis = W().DiagnosisPage();
    diagnosis.ReplaceEditText(kTargetAzimuth, "150.5");
    diagnosis.ReplaceEditText(kTargetElevation, "35");
    ASSERT_TRUE(window_test::Click(diagnosis, kGoToPosition));
    EXPECT_TRUE(window_test::WaitUntil(
        [&] {
            return diagnosis.GetText(kCurrentAzimuth) == "150.50" &&
                   diagnosis.GetText(kCurrentElevation) == "35.00";
        },
        30000))
        << diagnosis.GetText(kCurrentAzimuth) << " " << diagnosis.GetText(kCurrentElevation);
    EXPECT_FALSE(W().IsTimerRunning(MOVE_TO_POSITION));
}

TEST_F(PagesWithAcuSim, DiagnosisShowsTheFailingItemRed) {
    constexpr int kFailing = 4;
    Start({"--diagnosis-fail", std::to_string(kFailing)});
    EnterSetupMode();
    using namespace antenna_diagnosis;
    W().ShowPage(kDiagnosisPageIndex);
    Antenna_Diagnosis& page = W().DiagnosisPage();
    ASSERT_TRUE(window_test::Click(page, kStartStop));
    EXPECT_EQ(page.GetText(kStartStop), "Diagnosis Stop");
    // Ten items, a quarter second each; the ACU's end report stops the diagnosis.
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return page.GetText(kStartStop) == "Diagnosis Start"; }, 15000));
    for (int k = 1; k <= Antenna_Diagnosis::kItemCount; ++k) {
        const Lamp* lamp = page.GetLamp(Antenna_Diagnosis::kFirstItemLampSlot + k - 1);
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->fill, k == kFailing ? kRed : kBlue) << "item " << k;
    }
    EXPECT_EQ(W().Data().diagnosis_button_state, 1);
}

// Default data offering a choice (as a loaded .sif leaves it): another region picked on the
// Administrator page becomes current on every page, while the ACU stays connected.
TEST_F(PagesWithAcuSim, AnotherRegionShowsOnEveryPage) {
    Start();
    ControllerData& data = W().Data();
    data.default_data.regions_per_continent = {2, 0, 0, 0, 0, 0};
    RegionRecord& second = data.Region(0, 1);
    second = data.Region(0, 0);
    std::memcpy(second.name.data(), "SOUTH EUROPE", 12);
    second.satellite_count = 1;
    second.target_index = 0;
    second.satellite_numbers[0] = 8;
    second.longitude = 3.70;
    second.longitude_hemisphere = 'W';
    SatelliteRecord& library = data.SatelliteLibrary[7];
    library.number = 8;
    std::memcpy(library.name.data(), "HISPASAT  ", 10);
    library.longitude = 30.0;
    library.hemisphere = 'W';

    using namespace administrator;
    W().ShowPage(kAdministratorPageIndex);
    Administrator& page = W().AdministratorPage();
    page.EnableControl(kRegionList, true);
    page.ResetContent(kRegionList);
    page.AddString(kRegionList, "WEST EUROPE");
    page.AddString(kRegionList, "SOUTH EUROPE");
    ASSERT_TRUE(window_test::Pick(page, kRegionList, 1));

    EXPECT_EQ(data.selection.region, 1);
    EXPECT_EQ(page.GetText(kName), "  HISPASAT  ");
    EXPECT_EQ(W().GetItemText(main_dlg::kSatelliteCombo, 0), "HISPASAT  ");
    EXPECT_EQ(W().SatelliteInformationPage().GetText(satellite_information::kName), "HISPASAT  ");
    EXPECT_EQ(W().SetGpsPage().GetText(set_gps::kSatelliteLongitude), "30.0");
    EXPECT_EQ(W().SetGpsPage().GetCurSel(set_gps::kSatelliteHemisphere), 1);
    EXPECT_EQ(W().SetGpsPage().GetText(set_gps::kAntennaLongitude), "3.70");
    EXPECT_EQ(W().SetGpsPage().GetText(set_gps::kAntennaLongitudeHemisphere), "W");
    EXPECT_TRUE(data.connected);
}

// Every page picked from the page list while connected; with ORV_SCREENSHOT_DIR set, the main
// window is written there once per page (page-1.png .. page-5.png) to be looked at.
TEST_F(PagesWithAcuSim, EveryPageShowsFromThePageList) {
    Start();
    ASSERT_TRUE(window_test::WaitUntil([&] { return W().Data().acu_status.gps_link == 1; }, 5000));
    const char* directory = std::getenv("ORV_SCREENSHOT_DIR");
    for (int index = 0; index < COrvanelDlg::kPageCount; ++index) {
        ASSERT_TRUE(window_test::Pick(W(), main_dlg::kPageList, index));
        EXPECT_EQ(W().CurrentPage(), W().Page(index));
        EXPECT_TRUE(W().Page(index)->IsWindowVisible());
        // The lamps of a page are grey for a moment, then follow the ACU again.
        if (index == kSetGpsPageIndex) {
            EXPECT_TRUE(window_test::WaitUntil(
                [&] {
                    const Lamp* lamp = W().SetGpsPage().GetLamp(Set_GPS::kLinkLampSlot);
                    return lamp != nullptr && lamp->fill == kBlue;
                },
                3000));
            // The angles from the antenna's own position.
            ASSERT_TRUE(window_test::Click(W().SetGpsPage(), set_gps::kUseAntennaGps));
            EXPECT_NE(W().SetGpsPage().GetText(set_gps::kElevation), "");
        } else if (index == kDiagnosisPageIndex) {
            EXPECT_TRUE(window_test::WaitUntil(
                [&] {
                    return W().DiagnosisPage().GetLamp(Antenna_Diagnosis::kFirstLegendLampSlot) !=
                           nullptr;
                },
                3000));
        }
        window_test::ProcessEvents();
        if (directory != nullptr) {
            const std::string path =
                std::string(directory) + "/page-" + std::to_string(index + 1) + ".png";
            EXPECT_TRUE(window_test::SaveScreenshot(W(), path)) << path;
        }
    }
}

}  // namespace
}  // namespace orv::test
