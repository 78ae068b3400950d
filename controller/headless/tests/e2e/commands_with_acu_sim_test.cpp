// The real orvanel without a window against the real acu-sim on a pseudo-terminal: each
// command's output, JSON fields and exit code, and the failure paths with the simulator's
// faults. The expected values are acu-sim's data (simulators/acu/README.md).
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controller/headless/tests/e2e/orvanel_runner.h"
#include "simulators/common/testing/serial_side.h"
#include "simulators/common/testing/temp_folder.h"

namespace orv {
namespace {

using namespace std::chrono_literals;

// Each test gets its own folder and a simulator linked at m_Link. The tests start the simulator
// themselves, as many need their own fault flags. Every Run is a new orvanel process, so whatever
// carries over from one Run to the next, such as setup mode or the target, is held by the
// simulator.
class HeadlessCommandsTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_Folder.Made()); }
    void TearDown() override { m_Sim.Stop(); }

    void StartSim(const std::vector<std::string>& flags = {}) {
        // A second StartSim in a test replaces the running simulator, which frees the link and
        // drops the old flags, setup mode and frame count.
        m_Sim.Stop();
        ASSERT_TRUE(StartSimulator(m_Sim, ACU_SIM_PATH, m_Link, flags));
    }

    OrvanelRun Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--port", m_Link});
        return RunOrvanel(args);
    }

    // How many lines of the trace file `path` hold a request (">") named `name`.
    static int RequestsInTrace(const std::string& path, const std::string& name) {
        std::ifstream in(path);
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            // The two spaces before the name and the match at the line's end keep out longer names
            // that merely end in `name`. A request sent again counts again; a file that cannot be
            // opened gives 0.
            if (line.find(" > ") != std::string::npos && line.ends_with("  " + name)) {
                ++count;
            }
        }
        return count;
    }

    // The order of these members matters: m_Link is made from m_Folder, and m_Sim, declared last,
    // is destroyed before the folder that holds its link.
    TempFolder m_Folder{"orvanel-headless"};
    std::string m_Link = m_Folder.File("acu");
    ChildProcess m_Sim;
};

TEST_F(HeadlessCommandsTest, InfoPrintsTheUnitAndItsRegion) {
    StartSim();
    const OrvanelRun text = Run({"info"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.Line("Region:"), "Region:            Europe / WEST EUROPE");
    EXPECT_EQ(text.Line("Serial number:"), "Serial number:     AS2406000123");
    EXPECT_EQ(text.Line("LNB:"), "LNB:               Universal, 9750 / 10600 MHz");
    const std::vector<std::string> satellites = {"ASTRA 1", "HOTBIRD", "ASTRA 2", "ASTRA 3",
                                                 "THOR"};
    for (size_t i = 0; i < satellites.size(); ++i) {
        // The number is right-aligned in four columns: i = 4 gives three spaces and "5 ", while a
        // tenth entry would have two spaces and "10 ".
        const std::string line =
            text.Line(std::string(i < 9 ? "   " : "  ") + std::to_string(i + 1) + " ");
        EXPECT_NE(line.find(satellites[i]), std::string::npos) << line;
    }
    EXPECT_NE(text.Line("   5   THOR").find("0.8W"), std::string::npos);

    const OrvanelRun json = Run({"info", "--json"});
    EXPECT_EQ(json.exitCode, 0);
    ASSERT_EQ(json.lines.size(), 1u);
    const std::string& object = json.lines[0];
    // The fields are matched with their punctuation, which fixes the order of neighbours too: the
    // closing "}]}" after THOR shows that it is the last satellite and that the list ends the
    // object.
    for (const char* field :
         {"\"model_name\":\"TVRO-60 SEA TRACKER\"", "\"serial_number\":\"AS2406000123\"",
          "\"continent\":\"Europe\"", "\"region\":\"WEST EUROPE\"", "\"target\":1",
          "\"lnb_type\":\"Universal\",\"local_frequencies\":[9750,10600]",
          "{\"number\":1,\"name\":\"ASTRA 1\",\"longitude\":19.2,\"hemisphere\":\"E\"}",
          "\"name\":\"THOR\",\"longitude\":0.8,\"hemisphere\":\"W\"}]}"}) {
        EXPECT_NE(object.find(field), std::string::npos) << field << " in " << object;
    }
    // For these readings the presence of the name is checked, not the value.
    for (const char* number :
         {"antenna_software_version", "acu_software_version", "library_version", "antenna_power",
          "acu_power", "receiver_voltage"}) {
        EXPECT_NE(object.find(std::string("\"") + number + "\":"), std::string::npos) << number;
    }
}

TEST_F(HeadlessCommandsTest, StatusOnceAndAfterADroppedAnswer) {
    // Frame 9 is the answer to the handshake's STATUS (CONNECT, ANTENNA_INFO, REGION_INFO and
    // five SATELLITE_INFO come first): the poll asks again a second later.
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{}, std::vector<std::string>{"--drop-every", "9"}}) {
        SCOPED_TRACE(testing::PrintToString(flags));
        StartSim(flags);
        const OrvanelRun run = Run({"status", "--json"});
        EXPECT_EQ(run.exitCode, 0);
        // One line in both rounds: the dropped answer and the second request leave no trace in the
        // output.
        ASSERT_EQ(run.lines.size(), 1u);
        const std::string& object = run.lines[0];
        // Just after power-up the antenna initialises (state 2) and GPS is not linked.
        for (const char* field :
             {"{\"antenna_state\":2,\"antenna_state_name\":\"Antenna Initialize\"",
              "\"gps_linked\":false", "\"target\":1,\"target_name\":\"ASTRA 1\"}",
              "\"longitude_hemisphere\":\"E\"", "\"latitude_hemisphere\":\"N\""}) {
            EXPECT_NE(object.find(field), std::string::npos) << field << " in " << object;
        }
    }
}

TEST_F(HeadlessCommandsTest, FollowPrintsEachPollUntilInterrupted) {
    StartSim();
    for (const int signalNumber : {SIGINT, SIGTERM}) {
        ChildProcess orvanel;
        // Started directly and not through Run, because the process has to stay alive until the
        // test signals it.
        ASSERT_TRUE(
            orvanel.Start({ORVANEL_PATH, "--port", m_Link, "status", "--follow", "--json"}));
        // Several status lines before the signal show that the command goes on polling after its
        // first result.
        for (int poll = 0; poll < 3; ++poll) {
            EXPECT_TRUE(orvanel.WaitForLine("{\"antenna_state\":", 10s)) << poll;
        }
        orvanel.Signal(signalNumber);
        // The shell's convention for a signal: 130 for SIGINT (2) and 143 for SIGTERM (15).
        EXPECT_EQ(orvanel.WaitExit(10s), 128 + signalNumber);
    }
}

// The window's setup-mode guard: outside setup mode nothing is sent and the operator is told.
TEST_F(HeadlessCommandsTest, CommandsThatChangeTheSetupNeedSetupMode) {
    StartSim();
    const std::string samples = SAMPLES_DIR;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"diagnose"},
          {"lcd-read", m_Folder.File("texts.lcd")},
          {"lcd-write", samples + "/acu_texts.lcd"},
          {"upload-defaults", samples + "/all_continents.sif"}}) {
        SCOPED_TRACE(testing::PrintToString(args));
        const OrvanelRun refused = Run(args);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.Line("orvanel:"),
                  "orvanel: Not Setup mode !!! Try again after Setup mode !!!");
    }
    // The refusal comes before the output file is created, so a refused lcd-read leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(m_Folder.File("texts.lcd")));
}

TEST_F(HeadlessCommandsTest, DiagnosisInSetupModeItemByItem) {
    StartSim({"--diagnosis-fail", "3"});
    // Setup mode stays on in the simulator after this process ends, which is what lets the next
    // Run diagnose.
    const OrvanelRun setup = Run({"setup-mode"});
    EXPECT_EQ(setup.exitCode, 0);
    EXPECT_TRUE(setup.Line("Setup mode: Antenna Stop / Setup").size() > 0);

    const OrvanelRun failed = Run({"diagnose"});
    // One failed item makes the exit code 1, yet all ten items are reported: item 3 fails and item
    // 10 still passes.
    EXPECT_EQ(failed.exitCode, 1);
    ASSERT_EQ(failed.lines.size(), 10u);
    EXPECT_EQ(failed.lines[0], " 1 Serial Communication   PASS");
    EXPECT_EQ(failed.lines[2], " 3 LNB Status Check       FAIL");
    EXPECT_EQ(failed.lines[9], "10 Receiver Connect       PASS");

    // The new simulator has no fault flag, but it is outside setup mode again, so setup-mode has
    // to be repeated.
    StartSim();
    ASSERT_EQ(Run({"setup-mode"}).exitCode, 0);
    const OrvanelRun passed = Run({"diagnose", "--json"});
    EXPECT_EQ(passed.exitCode, 0);
    ASSERT_EQ(passed.lines.size(), 1u);
    EXPECT_TRUE(passed.lines[0].starts_with(
        "{\"passed\":true,\"items\":[{\"item\":1,\"name\":\"Serial Communication\","
        "\"result\":\"PASS\"},"))
        << passed.lines[0];
    EXPECT_NE(passed.lines[0].find("{\"item\":10,\"name\":\"Receiver Connect\","
                                   "\"result\":\"PASS\"}]}"),
              std::string::npos);
}

// `output` is compared as the start of the line, so a case may leave out the rest, as the
// setup-mode one does after its "antenna_state".
struct SingleCommandCase {
    std::vector<std::string> args;
    std::string output;  // the one line printed
    int exitCode;
};

TEST_F(HeadlessCommandsTest, SingleRequestsAndTheirGuards) {
    StartSim();
    // The cases share one simulator and depend on their order. The first moves the target from 1
    // to 2, so the second finds it set and sends nothing, which counts as success. Target 6 is
    // refused because the region has five satellites, and 5, the last of them, is accepted.
    const std::vector<SingleCommandCase> cases = {
        {{"target", "2", "--json"},
         "{\"command\":\"target\",\"target\":2,\"target_name\":\"HOTBIRD\"}",
         0},
        {{"target", "2"}, "orvanel: satellite 2 is the target already: nothing sent", 0},
        {{"target", "6"}, "orvanel: target 6: the region has 5 satellites", 2},
        {{"target", "5"}, "Target: 5 THOR", 0},
        {{"restart"}, "Antenna restarted", 0},
        {{"restart", "--json"}, "{\"command\":\"restart\"}", 0},
        {{"setup-mode", "--json"}, "{\"command\":\"setup-mode\",\"antenna_state\":6,", 0},
    };
    for (const SingleCommandCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const OrvanelRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        ASSERT_EQ(run.lines.size(), 1u);
        EXPECT_TRUE(run.lines[0].starts_with(c.output)) << run.lines[0];
    }
}

// A trace that could not be written whole (a full disk) makes a command that went well exit 2, as
// --help says, so that a script does not take the record for a complete one.
TEST_F(HeadlessCommandsTest, ATraceCutShortByAFullDiskExitsTwo) {
    StartSim();
    // Linux's /dev/full opens normally and fails each write with "No space left on device", so the
    // error arises while tracing and not at the opening.
    const OrvanelRun run = Run({"info", "--trace", "/dev/full"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.Line("orvanel:"),
              "orvanel: trace write to /dev/full failed: No space left on device");
    // The command's own result is still printed in full; the failed trace changes the exit code
    // and adds a message.
    EXPECT_EQ(run.Line("Serial number:"), "Serial number:     AS2406000123");
}

TEST_F(HeadlessCommandsTest, ALostAnswerIsAskedAgainAndTraced) {
    // Frame 10 is the answer to ANTENNA_RESTART (after the handshake's nine).
    StartSim({"--drop-every", "10"});
    const std::string trace = m_Folder.File("restart.log");
    const OrvanelRun run = Run({"restart", "--trace", trace});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Line("Antenna restarted"), "Antenna restarted");
    // Two requests are the first one and its repeat after the lost answer. The single CONNECT
    // below shows that the repeat did not start the handshake over.
    EXPECT_EQ(RequestsInTrace(trace, "ANTENNA_RESTART"), 2);
    EXPECT_EQ(RequestsInTrace(trace, "CONNECT"), 1);
}

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as empty.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What lcd-write sends, lcd-read brings back into a file of the same bytes, which replaces an
// older file of that name whole.
TEST_F(HeadlessCommandsTest, LcdTextsRoundTripThroughTheUnit) {
    StartSim();
    const std::string sample = std::string(SAMPLES_DIR) + "/acu_texts.lcd";
    const std::string read = m_Folder.File("read.lcd");
    ASSERT_EQ(Run({"setup-mode"}).exitCode, 0);
    // This first read also creates read.lcd with the unit's own texts, so that the last lcd-read
    // has an older file to replace.
    const OrvanelRun before = Run({"lcd-read", read});
    EXPECT_EQ(before.exitCode, 0);
    EXPECT_EQ(before.Line("  "), "  TVRO ANTENNA SYSTEMS");  // acu-sim's own company line

    const OrvanelRun written = Run({"lcd-write", sample, "--json"});
    EXPECT_EQ(written.exitCode, 0);
    ASSERT_EQ(written.lines.size(), 1u);
    // The path is expected unescaped, which holds as long as SAMPLES_DIR has no character that
    // JsonString escapes.
    EXPECT_TRUE(written.lines[0].starts_with("{\"command\":\"lcd-write\",\"file\":\"" + sample +
                                             "\",\"texts\":[\"ORVANEL MARINE\","))
        << written.lines[0];
    EXPECT_TRUE(written.lines[0].ends_with(",\"SN2026-0815\"]}")) << written.lines[0];

    const OrvanelRun after = Run({"lcd-read", read});
    EXPECT_EQ(after.exitCode, 0);
    EXPECT_EQ(after.Line("LCD texts"), "LCD texts read into " + read);
    EXPECT_EQ(FileBytes(read), FileBytes(sample));
}

TEST_F(HeadlessCommandsTest, LcdFilesThatCannotBeReadOrWritten) {
    StartSim();
    // With setup mode on, the guard and its exit code 1 cannot be the reason why the cases below
    // fail.
    ASSERT_EQ(Run({"setup-mode"}).exitCode, 0);
    const std::string shortFile = m_Folder.File("short.lcd");
    // The temporary stream closes at the end of the statement, so the two lines are on disk before
    // orvanel reads the file.
    std::ofstream(shortFile) << "[first main display]\nCOMPANY\n";
    // Besides a missing file and a short one, a folder stands in for the file to read, and the
    // file to write lies in a folder that does not exist.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"lcd-write", m_Folder.File("missing.lcd")},
         "orvanel: cannot read " + m_Folder.File("missing.lcd")},
        {{"lcd-write", m_Folder.Path()}, "orvanel: cannot read " + m_Folder.Path()},
        {{"lcd-write", shortFile}, "orvanel: " + shortFile + " has 2 lines; a .lcd file has 19"},
        {{"lcd-read", m_Folder.File("no/such/folder.lcd")},
         "orvanel: cannot write " + m_Folder.File("no/such/folder.lcd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const OrvanelRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_TRUE(run.Line("orvanel:").starts_with(c.error)) << run.Line("orvanel:");
    }
}

// all_continents.sif: region counts 2 1 1 0 1 1 and eight satellites; the walk sends region 0 of
// the empty continent too, so the upload takes 7 region and 8 satellite steps. The unit then
// makes the first region of the file ("NORTH-EUROPE") its current region.
TEST_F(HeadlessCommandsTest, UploadDefaultsAndTheUnitTakesTheFile) {
    StartSim();
    const std::string sif = std::string(SAMPLES_DIR) + "/all_continents.sif";
    ASSERT_EQ(Run({"setup-mode"}).exitCode, 0);
    const OrvanelRun uploaded = Run({"upload-defaults", sif});
    EXPECT_EQ(uploaded.exitCode, 0);
    EXPECT_EQ(uploaded.Line("Default data"), "Default data uploaded from " + sif + ": 15 steps");
    // A new process asks the unit for its region, so the answer shows what the unit stored and not
    // what the uploading process remembered.
    const OrvanelRun info = Run({"info", "--json"});
    ASSERT_EQ(info.lines.size(), 1u);
    EXPECT_NE(info.lines[0].find("\"region\":\"NORTH-EUROPE\""), std::string::npos)
        << info.lines[0];
}

TEST_F(HeadlessCommandsTest, UploadDefaultsFailures) {
    const std::string refusedSif = m_Folder.File("bad.sif");
    std::ofstream(refusedSif) << "TITLE\n99 1\n";
    // The sim counts the frames it sends over its run: setup-mode's process takes ten (nine of
    // the handshake, SETUP_MODE's answer), the upload's handshake nine more, then
    // DATA_UPDATE_BEGIN's answer is frame 20 and the second region's answer frame 22.
    StartSim({"--drop-every", "22"});
    ASSERT_EQ(Run({"setup-mode"}).exitCode, 0);
    // One lost answer ends the upload, although the simulator would answer again from frame 23 on;
    // ANTENNA_RESTART, in contrast, is repeated.
    const OrvanelRun stopped =
        Run({"upload-defaults", std::string(SAMPLES_DIR) + "/all_continents.sif", "--json"});
    EXPECT_EQ(stopped.exitCode, 1);
    EXPECT_EQ(stopped.Line("orvanel:"),
              "orvanel: The unit stopped answering !!! The data on the unit may be incomplete.");
    // An upload that stops halfway prints no JSON object, so a script cannot mistake it for a
    // finished one.
    EXPECT_EQ(stopped.Line("{"), "");  // no result

    const OrvanelRun badFile = Run({"upload-defaults", refusedSif});
    EXPECT_EQ(badFile.exitCode, 3);
    // Compared up to "Line ", which leaves the line number and the reason open.
    EXPECT_TRUE(
        badFile.Line("orvanel:")
            .starts_with("orvanel: This satellite information file cannot be loaded !!! Line "))
        << badFile.Line("orvanel:");
    const OrvanelRun missing = Run({"upload-defaults", m_Folder.File("none.sif")});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_TRUE(missing.Line("orvanel: cannot read " + m_Folder.File("none.sif")).size() > 0);
}

TEST_F(HeadlessCommandsTest, FailuresAndTheirExitCodes) {
    // Exit code 1 is for a unit or line that fails, 2 for a command line that is wrong. Target 0
    // is refused by the range 1 to 20 whatever the unit holds, unlike target 6 in
    // SingleRequestsAndTheirGuards, which passes that range and fails against the region's five
    // satellites.
    struct {
        std::vector<std::string> simFlags;
        std::vector<std::string> args;
        std::string error;
        int exitCode;
    } cases[] = {
        {{"--silent"}, {"info"}, "orvanel: no answer from the unit: CONNECT was sent 6 times", 1},
        {{"--hangup-after", "0"},
         {"status"},
         "orvanel: lost the serial port " + m_Link + " (it hung up or refused output)",
         1},
        {{}, {"bogus"}, "orvanel: unknown command 'bogus' (see --help)", 2},
        {{}, {"target"}, "orvanel: expected target N (see --help)", 2},
        {{}, {"target", "0"}, "orvanel: target N: a whole number from 1 to 20 (see --help)", 2},
        {{}, {"info", "--follow"}, "orvanel: --follow goes only with status (see --help)", 2},
        {{}, {"info", "extra"}, "orvanel: expected info (see --help)", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Each case gets a fresh simulator, so the silence or hang-up of one does not reach the
        // next.
        StartSim(c.simFlags);
        const OrvanelRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.Line("orvanel:"), c.error);
    }
    // RunOrvanel is called directly from here on, because Run would put the simulator's --port in
    // front.
    const OrvanelRun noPort = RunOrvanel({"--port", m_Folder.File("none"), "info"});
    EXPECT_EQ(noPort.exitCode, 4);
    EXPECT_TRUE(noPort.Line("orvanel: cannot open " + m_Folder.File("none") + ": ").size() > 0);
    const OrvanelRun noCommand = RunOrvanel({"--port", m_Link});
    EXPECT_EQ(noCommand.exitCode, 2);
    // ParseOrvanelOptions rejects this line. Its own text is "--json needs --port"; the program
    // name and the hint at --help are added outside it.
    const OrvanelRun jsonAlone = RunOrvanel({"--json"});
    EXPECT_EQ(jsonAlone.Line("orvanel:"), "orvanel: --json needs --port (see --help)");
    EXPECT_EQ(jsonAlone.exitCode, 2);
}

}  // namespace
}  // namespace orv
