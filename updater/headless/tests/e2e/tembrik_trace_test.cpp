// tembrik's traffic trace against boot-sim, and boot-sim replaying a recorded flash of both units
// (simulators/boot/tests/e2e/replay/flash_both_units.log) against today's tembrik.
//
// The recorded log is made by this test with ORV_RECORD_FLASH_LOG=PATH: it then flashes the same
// two images against the real boot-sim with --trace and writes both traces, one after the
// other, to PATH.
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "simulators/common/child_process.h"
#include "simulators/common/testing/file_lines.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

// The note of a line (after two blanks), or what a link event says.
std::string NoteOf(const std::string& line) {
    const size_t bang = line.find(" ! ");
    if (bang != std::string::npos) {
        return line.substr(bang + 3);
    }
    const size_t note = line.find("  ");
    return note == std::string::npos ? "" : line.substr(note + 2);
}

class TembrikTraceTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Made()); }
    void TearDown() override {
        m_Tembrik.Stop();
        m_Sim.Stop();
    }

    void StartSim(const std::vector<std::string>& flags) {
        ASSERT_TRUE(StartSimulator(m_Sim, BOOT_SIM_PATH, m_Link, flags, true));
    }

    std::string WriteHex(const Bytes& image, uint8_t unit, const std::string& name) {
        const std::string path = m_Dir + "/" + name;
        std::ofstream(path, std::ios::binary) << testing_hex::ImageText(image, unit, 0x0123);
        return path;
    }

    // Flashes `image` for `unit` (1 ACU, 2 antenna unit); returns the exit code.
    std::optional<int> Flash(const Bytes& image, uint8_t unit,
                             std::vector<std::string> flags = {}) {
        std::vector<std::string> argv = {TEMBRIK_PATH, "--port", m_Link, "--flash",
                                         WriteHex(image, unit, "image.hex")};
        argv.insert(argv.end(), flags.begin(), flags.end());
        EXPECT_TRUE(m_Tembrik.Start(argv));
        return m_Tembrik.WaitExit(30s);
    }

    TempFolder m_Folder{"tembrik-trace"};
    std::string m_Dir = m_Folder.Path();
    std::string m_Link = m_Folder.File("unit");
    ChildProcess m_Sim;
    ChildProcess m_Tembrik;
};

// The images of the recorded log: one per unit, several blocks, the last one short.
const Bytes kAcuImage = testing_hex::RandomImage(300, 41);
const Bytes kAntennaImage = testing_hex::RandomImage(200, 42);

TEST_F(TembrikTraceTest, TheTraceNamesEveryStepOfTheFlash) {
    StartSim({"--unit", "antenna"});
    const std::string trace = m_Dir + "/trace.log";
    ASSERT_EQ(Flash(kAntennaImage, 2, {"--trace", trace}), 0);
    const std::vector<std::string> lines = FileLines(trace);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].starts_with("# tembrik ")) << lines[0];
    EXPECT_NE(lines[0].find(" port " + m_Link + " started "), std::string::npos) << lines[0];
    std::vector<std::string> notes;
    for (size_t i = 1; i < lines.size(); ++i) {
        notes.push_back(NoteOf(lines[i]));
    }
    const std::vector<std::string> expected = {
        "opened " + m_Link + " 57600 8N1",
        "enter bootloader",
        "enter bootloader answer",
        "connect burst",
        "identification TVROBOOT",
        "address",
        "address accepted",
        "program block",
        "program accepted",
        "program block",
        "program accepted",
        "program block",
        "program accepted",
        "program block",
        "program accepted",
        "finish",
        "program accepted",
        "start",
        "start accepted",
        "closed " + m_Link,
    };
    EXPECT_EQ(notes, expected);
}

TEST_F(TembrikTraceTest, AnInterruptedFlashLeavesACompleteTrace) {
    StartSim({"--silent-at", "3"});
    const std::string trace = m_Dir + "/trace.log";
    std::vector<std::string> argv = {
        TEMBRIK_PATH, "--port", m_Link, "--flash", WriteHex(kAcuImage, 1, "image.hex"),
        "--trace",    trace};
    ASSERT_TRUE(m_Tembrik.Start(argv));
    // The unit leaves block 3 unanswered: interrupted while waiting for it (the trace shows the
    // block within a second).
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    auto blocks = [&] {
        size_t count = 0;
        for (const std::string& line : FileLines(trace)) {
            count += NoteOf(line) == "program block" ? 1 : 0;
        }
        return count;
    };
    while (blocks() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_EQ(blocks(), 3u);
    m_Tembrik.Signal(SIGINT);
    EXPECT_EQ(m_Tembrik.WaitExit(10s), 128 + SIGINT);
    const std::vector<std::string> lines = FileLines(trace);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(NoteOf(lines.back()), "closed " + m_Link);
}

TEST_F(TembrikTraceTest, AnUnwritableTraceIsAUsageError) {
    StartSim({});
    EXPECT_EQ(Flash(kAcuImage, 1, {"--trace", m_Dir + "/no/such/dir/trace.log"}), 2);
}

// Lines of the child's joined output that begin with `prefix`, read to its end.
size_t CountLines(ChildProcess& child, const std::string& prefix) {
    size_t count = 0;
    while (child.WaitForLine(prefix, 5s)) {
        ++count;
    }
    return count;
}

// A trace that fills its disk: the flash goes on and succeeds, the first failed write is told
// once, and the exit code says that the trace is not whole.
TEST_F(TembrikTraceTest, ATraceOnAFullDiskIsToldOnceAndEndsWithTheTraceCode) {
    StartSim({});
    ASSERT_TRUE(m_Tembrik.Start({TEMBRIK_PATH, "--port", m_Link, "--flash",
                                 WriteHex(kAcuImage, 1, "image.hex"), "--trace", "/dev/full"},
                                true));
    EXPECT_EQ(m_Tembrik.WaitExit(30s), 2);
    EXPECT_EQ(CountLines(m_Tembrik,
                         "tembrik: trace write to /dev/full failed: No space left on "
                         "device"),
              1u);
}

// Neither start-up may wait for a reader of the FIFO.
TEST_F(TembrikTraceTest, AFifoWithoutAReaderIsRefusedAtOnce) {
    const std::string fifo = m_Dir + "/trace.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        std::vector<std::string> argv = {TEMBRIK_PATH, "--trace", fifo};
        if (headless) {
            argv.insert(argv.end(), {"--port", m_Link, "--flash", WriteHex(kAcuImage, 1, "a.hex")});
        }
        ASSERT_TRUE(m_Tembrik.Start(argv, true));
        EXPECT_EQ(m_Tembrik.WaitExit(10s), 2);
        EXPECT_EQ(CountLines(m_Tembrik,
                             "tembrik: cannot write " + fifo + ": a FIFO that no program reads"),
                  1u);
        m_Tembrik.Stop();
    }
}

TEST_F(TembrikTraceTest, ARecordedFlashOfBothUnitsReplays) {
    if (const char* record = std::getenv("ORV_RECORD_FLASH_LOG")) {
        std::ofstream out(record, std::ios::binary);
        for (const uint8_t unit : std::initializer_list<uint8_t>{1, 2}) {
            m_Sim.Stop();
            StartSim({"--unit", unit == 1 ? "acu" : "antenna"});
            const std::string trace = m_Dir + "/trace.log";
            ASSERT_EQ(Flash(unit == 1 ? kAcuImage : kAntennaImage, unit, {"--trace", trace}), 0);
            out << std::ifstream(trace).rdbuf();
        }
        return;
    }
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "at the recorded pace");
        m_Sim.Stop();
        std::vector<std::string> flags = {"--replay", REPLAY_DIR "/flash_both_units.log"};
        if (fast) {
            flags.push_back("--fast");
        }
        StartSim(flags);
        EXPECT_EQ(Flash(kAcuImage, 1), 0);
        EXPECT_EQ(Flash(kAntennaImage, 2), 0);
        m_Sim.Signal(SIGTERM);
        std::string summary;
        ASSERT_TRUE(m_Sim.WaitForLine("boot-sim: replay answered", 10s, &summary));
        EXPECT_NE(summary.find("the program followed the record"), std::string::npos) << summary;
        EXPECT_EQ(m_Sim.WaitExit(10s), 0);
    }
}

TEST_F(TembrikTraceTest, ReplayTellsWhereTheProgramLeavesTheRecord) {
    StartSim({"--replay", REPLAY_DIR "/flash_both_units.log", "--fast"});
    // Another image: its first block is not the recorded one, so the unit stops answering.
    EXPECT_EQ(Flash(testing_hex::RandomImage(300, 7), 1), 1);
    std::string report;
    ASSERT_TRUE(m_Sim.WaitForLine("boot-sim: [", 10s, &report));
    EXPECT_NE(report.find("replay: program block not in the record (02 22 "), std::string::npos)
        << report;
    EXPECT_NE(report.find(") came where line 9 (program block) was expected next, first differing "
                          "at offset 2"),
              std::string::npos)
        << report;
}

}  // namespace
}  // namespace orv
