// orvanel-log on traces that tembrik writes as it flashes boot-sim: the blocks the reader
// numbers and places are the image's, and a block the unit leaves unanswered is counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "log_reader/log_reader_command.h"
#include "log_reader/tests/output_lines.h"
#include "simulators/common/child_process.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"
#include "updater/testing/hex_writer.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

// Runs the real tembrik against boot-sim over a serial link in a temporary folder, then reads the
// trace it wrote with RunLogReader inside the test process.
class FlashTraceTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Made()); }
    // Stops both programs before the members are destroyed, so neither is still running when the
    // folder goes.
    void TearDown() override {
        m_Tembrik.Stop();
        m_Sim.Stop();
    }

    // Flashes `size` bytes for the antenna unit against boot-sim with `simFlags`, traced; returns
    // the trace's path.
    std::string FlashTraced(size_t size, const std::vector<std::string>& simFlags) {
        // The unit comes first and the test's own flags are added behind it.
        std::vector<std::string> flags = {"--unit", "antenna"};
        flags.insert(flags.end(), simFlags.begin(), simFlags.end());
        EXPECT_TRUE(StartSimulator(m_Sim, BOOT_SIM_PATH, m_Link, flags, true));
        const std::string hex = m_Folder.File("image.hex");
        // The unnamed stream is closed at the end of this statement, so the image is complete on
        // disk before tembrik starts.
        std::ofstream(hex, std::ios::binary)
            << testing_hex::ImageText(testing_hex::RandomImage(size, 7), 2, 0x0123);
        const std::string trace = m_Folder.File("trace.log");
        EXPECT_TRUE(
            m_Tembrik.Start({TEMBRIK_PATH, "--port", m_Link, "--flash", hex, "--trace", trace}));
        // Asks only that tembrik ends in time, not with which code, since a flash the unit stops
        // answering is a case here too. The trace is read after that exit.
        EXPECT_TRUE(m_Tembrik.WaitExit(30s).has_value());
        return trace;
    }

    std::string Read(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunLogReader(args, out, err), kLogReaderOk) << err.str();
        return out.str();
    }

    // Declared before m_Link, whose initialiser uses it.
    TempFolder m_Folder{"orv-log-flash"};
    std::string m_Link = m_Folder.File("unit");
    ChildProcess m_Sim;
    ChildProcess m_Tembrik;
};

// The "fields" of each JSON line.
std::vector<std::string> Fields(const std::string& json) {
    std::vector<std::string> fields;
    for (const std::string& line : Lines(json)) {
        // 10 is the length of the searched key with its opening quote. "fields" is the last member
        // of a line, so the last quote closes it.
        const size_t at = line.find("\"fields\":\"") + 10;
        fields.push_back(line.substr(at, line.rfind('"') - at));
    }
    return fields;
}

TEST_F(FlashTraceTest, TheBlocksOfA130ByteImage) {
    const std::string trace = FlashTraced(130, {});
    // 130 bytes make blocks of 64, 64 and 2, placed at 0, 64 (0x40) and 128 (0x80). The fourth
    // written frame of the exchange carries no fields.
    EXPECT_EQ(
        Fields(Read({"--json", "--code", "program", "--dir", ">", trace})),
        (std::vector<std::string>{"block 1 at 0x000000, 64 bytes", "block 2 at 0x000040, 64 bytes",
                                  "block 3 at 0x000080, 2 bytes", ""}));
    const std::vector<std::string> summary = Lines(Read({"--summary", trace}));
    for (const char* expected : {"re-sends: 0", "answers that never came: 0", "bad CRCs: 0"}) {
        // Compares whole lines, so "re-sends: 0" cannot match a longer number.
        EXPECT_NE(std::find(summary.begin(), summary.end(), expected), summary.end()) << expected;
    }
}

TEST_F(FlashTraceTest, ABlockTheUnitLeavesUnansweredIsCounted) {
    // 200 bytes would need four blocks, but the unit goes silent at the second: two requests, one
    // answer. With no re-send, the second request is counted when waiting is given up.
    const std::string trace = FlashTraced(200, {"--silent-at", "2"});
    const std::string json = Read({"--summary", "--json", trace});
    EXPECT_NE(json.find(R"({"exchange":"program","code":34,"requests":2,"answers":1,)"
                        R"("resends":0,"unanswered":1})"),
              std::string::npos)
        << json;
}

}  // namespace
}  // namespace orv
