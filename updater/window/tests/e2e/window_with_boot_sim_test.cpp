// tembrik's window flashes boot-sim through a real pseudo-terminal in real time: it connects by
// itself, loads a HEX file, programs it with "Program Update", and the simulator's flash dump
// equals the image; a refused block ends the run with its log text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/scripted_prompts.h"
#include "platform/testing/window_driver.h"
#include "simulators/common/child_process.h"
#include "simulators/common/simulator_line.h"
#include "updater/resources/software_update_page.h"
#include "updater/testing/hex_writer.h"
#include "updater/window/tembrik_dlg.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using namespace software_update;
using Bytes = std::vector<uint8_t>;

// 300 bytes over five blocks, holding every byte that the framings escape or double.
Bytes ImageBytes() {
    return testing_hex::RandomImage(300, 7);
}

std::string HexText(uint8_t unit) {
    return testing_hex::ImageText(ImageBytes(), unit, 0x0203);
}

class WindowWithBootSim : public ::testing::Test {
  protected:
    void SetUp() override {
        m_Dir = NewScratchFolder("tembrik-e2e");
        ASSERT_FALSE(m_Dir.empty());
    }

    void TearDown() override {
        m_Window.reset();
        m_Simulator.Stop();
        std::filesystem::remove_all(ProgramPath(m_Dir));
    }

    // Another simulator and window in a new scratch folder.
    void StartAfresh() {
        TearDown();
        SetUp();
    }

    void StartSimulator(const std::vector<std::string>& extra) {
        const SimulatorLine line = NewSimulatorLine("tembrik-e2e");
        ASSERT_FALSE(line.link.empty());
        std::vector<std::string> argv = {BOOT_SIM_PATH, "--link", line.link, "--dump", DumpPath()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(m_Simulator.Start(argv));
        ASSERT_TRUE(m_Simulator.WaitForLine("boot-sim: listening on", 10s));
        TembrikServices services{
            .prompts = &m_Prompts,
            .timers = nullptr,
            .ports = {.listPorts = [line] { return std::vector<std::string>{line.port}; }}};
        m_Window = std::make_unique<CTembrikDlg>(services);
        ASSERT_TRUE(window_test::WaitUntil([this] { return m_Window->PortOpen(); }, 5000));
    }

    // Loads the image for `unit` and presses "Program Update"; returns the log's length before.
    size_t LoadAndProgram(uint8_t unit) {
        const std::string path = ProgramPath(m_Dir + "/image.hex");
        std::ofstream(path, std::ios::binary) << HexText(unit);
        m_Window->LoadHexPath(path);
        EXPECT_EQ(m_Window->Image().size, 300);
        const size_t loaded = Log().size();
        EXPECT_TRUE(window_test::Click(m_Window->Page(), kProgramUpdateButton));
        return loaded;
    }

    std::string Log() { return m_Window->Page().GetText(kStatusLog); }
    std::string DumpPath() const { return m_Dir + "/flash.bin"; }

    Bytes Dump() const {
        std::ifstream in(ProgramPath(DumpPath()), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_Dir;
    ChildProcess m_Simulator;
    ScriptedPrompts m_Prompts;
    std::unique_ptr<CTembrikDlg> m_Window;
};

TEST_F(WindowWithBootSim, FlashesBothUnits) {
    struct Case {
        const char* unit;
        uint8_t code;
        const char* name;
    };
    for (const Case c : {Case{"acu", 1, "ACU"}, Case{"antenna", 2, "Antenna"}}) {
        SCOPED_TRACE(c.unit);
        StartSimulator({"--unit", c.unit});
        const size_t loaded = LoadAndProgram(c.code);
        const std::string connecting =
            c.code == 2 ? "\r\n>> Antenna Connecting.... " : "\r\n>> ACU Connecting... ";
        const std::string expected = connecting + "done. \r\n>> " + c.name +
                                     " Update Start... \r\n>> Sending memory address... done. "
                                     "\r\n>> Programming flash memory.....done. \r\n>> Starting "
                                     "application..... done. ";
        ASSERT_TRUE(
            window_test::WaitUntil([&] { return Log().size() >= loaded + expected.size(); }, 20000))
            << Log();
        EXPECT_EQ(Log().substr(loaded), expected);
        EXPECT_EQ(m_Window->Page().GetProgressPos(kProgress), 300);
        ASSERT_TRUE(m_Simulator.WaitForLine("boot-sim: dumped", 5s));
        EXPECT_EQ(Dump(), ImageBytes());
        StartAfresh();
    }
}

TEST_F(WindowWithBootSim, ARefusedBlockEndsTheRunWithItsText) {
    StartSimulator({"--nak-at", "3"});
    const size_t loaded = LoadAndProgram(1);
    // The image is 300 bytes: five blocks.
    const std::string failure =
        "\r\n>> failed during flash programming.\r\n>> block 3 of 5 at flash address 0x00080";
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return Log().find(failure, loaded) != std::string::npos; }, 20000))
        << Log();
    EXPECT_FALSE(m_Window->Sequence().Running());
    EXPECT_EQ(m_Window->Page().GetProgressPos(kProgress), 3 * 64);
}

// A block that gets no answer holds the run where it stands: the window goes on waiting with the
// progress part way. With ORV_SCREENSHOT_DIR set, the window is written there in that state as
// tembrik-update.png, to be looked at.
TEST_F(WindowWithBootSim, AnUnansweredBlockHoldsTheRunPartWay) {
    StartSimulator({"--silent-at", "3"});
    LoadAndProgram(1);
    ASSERT_TRUE(window_test::WaitUntil(
        [&] { return m_Window->Page().GetProgressPos(kProgress) >= 2 * 64; }, 20000))
        << Log();
    window_test::ProcessEvents();
    EXPECT_TRUE(m_Window->Sequence().Running());
    EXPECT_LT(m_Window->Page().GetProgressPos(kProgress), 300);
    if (const char* directory = std::getenv("ORV_SCREENSHOT_DIR")) {
        const std::string path = std::string(directory) + "/tembrik-update.png";
        EXPECT_TRUE(window_test::SaveScreenshot(*m_Window, path)) << path;
    }
}

}  // namespace
}  // namespace orv::test
