// The real tembrik, headless, against the real boot-sim on a pseudo-terminal. Every wait is
// bounded; the fixture stops both programs in TearDown.
#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "simulators/common/child_process.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

class TembrikBootSimTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Made()); }

    void TearDown() override {
        m_Tembrik.Stop();
        m_Sim.Stop();
    }

    void StartSim(std::vector<std::string> flags = {}) {
        flags.insert(flags.begin(), {"--dump", m_Dump});
        ASSERT_TRUE(StartSimulator(m_Sim, BOOT_SIM_PATH, m_Link, flags));
    }

    // Writes a HEX file for `image` and returns its path.
    std::string WriteHex(const Bytes& image, uint8_t unit, const std::string& name = "image.hex") {
        const std::string path = m_Dir + "/" + name;
        std::ofstream(path, std::ios::binary) << testing_hex::ImageText(image, unit, 0x0123);
        return path;
    }

    void StartTembrik(const std::string& hexPath, std::vector<std::string> flags = {}) {
        std::vector<std::string> argv = {TEMBRIK_PATH, "--port", m_Link, "--flash", hexPath};
        argv.insert(argv.end(), flags.begin(), flags.end());
        ASSERT_TRUE(m_Tembrik.Start(argv));
    }

    // Waits for a status-log line and then for the exit code.
    std::optional<int> ExpectLineAndExit(const std::string& prefix) {
        std::string line;
        EXPECT_TRUE(m_Tembrik.WaitForLine(prefix, 30s, &line)) << prefix;
        return m_Tembrik.WaitExit(30s);
    }

    Bytes Dump() const {
        std::ifstream in(m_Dump, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder m_Folder{"tembrik-e2e"};
    std::string m_Dir = m_Folder.Path();
    std::string m_Link = m_Folder.File("unit");
    std::string m_Dump = m_Folder.File("dump.bin");
    ChildProcess m_Sim;
    ChildProcess m_Tembrik;
};

TEST_F(TembrikBootSimTest, FlashesBothUnitsManyTimesInARow) {
    for (const char* unit : {"acu", "antenna"}) {
        SCOPED_TRACE(unit);
        m_Sim.Stop();
        StartSim({"--unit", unit});
        const bool antenna = std::string(unit) == "antenna";
        for (uint32_t run = 0; run < 2; ++run) {
            // More than one segment, a last block shorter than 64 bytes.
            const Bytes image =
                testing_hex::RandomImage(70000 + 13 * run, run + (antenna ? 10 : 0));
            StartTembrik(WriteHex(image, antenna ? 2 : 1));
            EXPECT_EQ(ExpectLineAndExit(">> Starting application..... done."), 0);
            EXPECT_TRUE(Dump() == image) << "dump of " << Dump().size() << " bytes";
            fs::remove(m_Dump);
        }
    }
}

TEST_F(TembrikBootSimTest, FirmwareThatDoesNotAnswer) {
    StartSim({"--no-firmware-answer", "--ident", "OTHERID1"});
    const Bytes image = testing_hex::RandomImage(200, 3);
    StartTembrik(WriteHex(image, 1), {"--ident", "OTHERID1"});
    EXPECT_EQ(ExpectLineAndExit(">> Starting application..... done."), 0);
    EXPECT_TRUE(Dump() == image);
}

struct FaultCase {
    std::vector<std::string> simFlags;
    uint8_t unit;
    std::string line;  // the status-log line that reports the fault
};

TEST_F(TembrikBootSimTest, EveryFaultEndsWithItsTextAndFailure) {
    // The image is five blocks: 300 bytes.
    const std::vector<FaultCase> cases = {
        {{"--nak-at", "2"}, 1, ">> failed during flash programming."},
        {{"--nak-at", "2"}, 1, ">> block 2 of 5 at flash address 0x00040"},
        {{"--bad-crc-at", "3"}, 1, ">> CRC error during flash programming. "},
        {{"--bad-crc-at", "5"}, 1, ">> block 5 of 5 at flash address 0x00100"},
        {{"--silent-at", "2"},
         1,
         ">> Programming flash memory.....timeout during flash programming. "},
        {{"--silent-at", "4"}, 1, ">> block 4 of 5 at flash address 0x000C0"},
        {{"--wrong-ident"}, 1, ">> ACU Connecting... failed. "},
        {{"--unit", "antenna", "--wrong-address"}, 2, ">> address doesn't match."},
        {{"--unit", "antenna", "--nak-at", "1"}, 2, ">> failed during flash programming."},
    };
    const Bytes image = testing_hex::RandomImage(300, 5);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.simFlags));
        m_Sim.Stop();
        StartSim(c.simFlags);
        StartTembrik(WriteHex(image, c.unit));
        EXPECT_EQ(ExpectLineAndExit(c.line), 1);
    }
}

TEST_F(TembrikBootSimTest, InterruptClosesThePortAndFails) {
    StartSim();
    const std::string path = WriteHex(testing_hex::RandomImage(1 << 20, 9), 1);
    StartTembrik(path);
    ASSERT_TRUE(m_Tembrik.WaitForLine(">> Sending memory address... done.", 30s));
    m_Tembrik.Signal(SIGINT);
    EXPECT_EQ(ExpectLineAndExit("interrupted."), 128 + SIGINT);
    // The port is free again and the unit takes the next update.
    const Bytes image = testing_hex::RandomImage(100, 4);
    StartTembrik(WriteHex(image, 1, "small.hex"));
    EXPECT_EQ(ExpectLineAndExit(">> Starting application..... done."), 0);
    EXPECT_TRUE(Dump() == image);
}

TEST_F(TembrikBootSimTest, FileAndPortErrors) {
    StartSim();
    const Bytes image = testing_hex::RandomImage(100, 4);
    const std::string text = testing_hex::ImageText(image, 1, 0x0100);
    const std::string truncated = m_Dir + "/truncated.hex";
    std::ofstream(truncated, std::ios::binary) << text.substr(0, text.size() - 13);
    const std::string bad = m_Dir + "/bad.hex";
    std::ofstream(bad, std::ios::binary) << ":020000040001F9\r\n:00000001FF\r\n";

    struct {
        std::string hex;
        std::string port;
        int code;
    } cases[] = {
        {m_Dir + "/missing.hex", m_Link, 3},
        {truncated, m_Link, 3},
        {bad, m_Link, 3},
        {WriteHex(image, 1), m_Dir + "/no-such-port", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex + " " + c.port);
        ASSERT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", c.port, "--flash", c.hex}));
        EXPECT_EQ(m_Tembrik.WaitExit(30s), c.code);
    }
    ASSERT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", m_Link, "--flash", bad}));
    EXPECT_TRUE(m_Tembrik.WaitForLine(m_Dir + "/bad.hex.....  fail. ", 30s));
    EXPECT_EQ(m_Tembrik.WaitExit(30s), 3);
    EXPECT_FALSE(fs::exists(m_Dump));  // nothing was programmed
}

}  // namespace
}  // namespace orv
