/*
 * Tests the command as a whole by calling RunLogReader with arguments and checking its exit code
 * and both streams. Recorded logs from the fixtures folder cover filters, JSON and summaries;
 * small logs written to a temporary folder cover files that are refused and lines that are
 * skipped. Table output is reduced to its first columns before it is compared, so these tests do
 * not depend on column widths.
 */
#include "log_reader/log_reader_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "log_reader/tests/output_lines.h"

namespace orv {
namespace {

struct ReaderRun {
    // -1 is none of the reader's exit codes, so a run that never set it cannot pass for a result.
    int exit = -1;
    std::string out;
    std::string err;
};

ReaderRun Reader(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    ReaderRun run;
    run.exit = RunLogReader(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string Fixture(const std::string& name) {
    // FIXTURES_DIR is a macro expected from the build.
    return std::string(FIXTURES_DIR) + "/" + name;
}

// The time, direction and frame columns of table rows ("1.101356 > STATUS"), without the header.
std::vector<std::string> Columns(const std::string& table) {
    std::vector<std::string> rows;
    for (const std::string& line : Lines(table)) {
        if (line.starts_with('#')) {
            continue;
        }
        std::istringstream words(line);
        std::string time, direction, frame;
        // Reads one word of the frame name, so a row named "bad sum" appears as "bad" in the
        // expected rows.
        words >> time >> direction >> frame;
        rows.push_back(time + " " + direction + " " + frame);
    }
    return rows;
}

TEST(LogReaderCommand, FiltersByCodeTimeAndDirection) {
    // The cases give the same code as a name in lower case, as 14, as 0x0E and as 014, which is
    // read as decimal. "0x" has no digits and matches no name, so nothing is shown, and that is
    // still a success.
    const std::string log = Fixture("orvanel_split_bad_sum.log");
    const struct {
        std::vector<std::string> options;
        std::vector<std::string> rows;
    } cases[] = {
        {{"--code", "status", "--to", "2.1"},
         {"1.101356 > STATUS", "1.166933 < STATUS", "2.053943 > STATUS"}},
        {{"--code", "14", "--from", "4", "--dir", "<"}, {"4.123050 < STATUS", "5.128152 < STATUS"}},
        {{"--code", "0x0E", "--from", "4.5"}, {"5.043524 > STATUS", "5.128152 < STATUS"}},
        {{"--code", "bad sum"}, {"2.119397 < bad"}},
        {{"--code", "014", "--to", "1.2"}, {"1.101356 > STATUS", "1.166933 < STATUS"}},
        {{"--code", "0x", "--to", "1.2"}, {}},
        {{"--dir", "!"}, {"0.217317 ! link"}},
        {{"--from", "0.5", "--to", "0.63"},
         {"0.524269 < REGION_INFO", "0.524330 > SATELLITE_INFO"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        // FILE goes last, behind the options of the case.
        args.push_back(log);
        // Safe to index: each case has at least one option with its value.
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ReaderRun run = Reader(args);
        EXPECT_EQ(run.exit, 0) << run.err;
        EXPECT_EQ(Columns(run.out), c.rows);
    }
}

TEST(LogReaderCommand, JsonLinesHoldTheSameRows) {
    // Starting at 0.5016 cuts into the middle of the flash, so the rows show that block numbers
    // and addresses are carried on from frames the filter hides: block 3 is at 2 * 64 = 128, or
    // 0x80.
    const ReaderRun run = Reader({"--json", "--code", "program", "--from", "0.5016",
                                  Fixture("tembrik_antenna_bad_crc.log")});
    EXPECT_EQ(run.exit, 0) << run.err;
    // The whole output is compared, which also proves that no header line is written with --json.
    EXPECT_EQ(
        Lines(run.out),
        (std::vector<std::string>{
            R"({"line":10,"time":0.501627,"dir":"<","frame":"program accepted","code":34,"fields":""})",
            R"({"line":11,"time":0.501652,"dir":">","frame":"program block","code":34,"fields":"block 2 at 0x000040, 64 bytes"})",
            R"({"line":12,"time":0.501757,"dir":"<","frame":"program accepted","code":34,"fields":""})",
            R"({"line":13,"time":0.501780,"dir":">","frame":"program block","code":34,"fields":"block 3 at 0x000080, 64 bytes"})",
        }));
}

TEST(LogReaderCommand, TheSummaryCountsWhatWentWrong) {
    const ReaderRun run = Reader({"--summary", Fixture("orvanel_split_bad_sum.log")});
    EXPECT_EQ(run.exit, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Re-sends and unanswered requests are equal, so the one lost answer belongs to the request
    // that was sent again and none was waiting at the end. The silence runs from 3.112993 to
    // 4.043504 s, which is 930.511 ms.
    for (const char* expected :
         {"re-sends: 1", "answers that never came: 1", "bad sums: 1", "bad CRCs: 0",
          "link events: 1", "marks: 0", "longest silence: 930.511 ms from 3.112993 s"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    const ReaderRun json = Reader({"--summary", "--json", Fixture("tembrik_antenna_bad_crc.log")});
    // Here the lost answer shows without a re-send: 3 requests, 2 answers, and the last one
    // waiting is given up.
    EXPECT_NE(json.out.find(R"({"exchange":"program","code":34,"requests":3,"answers":2,)"
                            R"("resends":0,"unanswered":1})"),
              std::string::npos)
        << json.out;
}

// A fresh folder under the system's temporary folder, removed with what it holds.
class TemporaryFolder {
  public:
    // The random number in the name keeps runs at the same time from sharing a folder.
    TemporaryFolder()
        : m_Path(std::filesystem::temp_directory_path() /
                 ("orv-log-reader-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(m_Path);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw for a failed removal, which matters in a
        // destructor.
        std::filesystem::remove_all(m_Path, ignored);
    }
    std::string Path() const { return m_Path.string(); }
    std::string File(const std::string& name) const { return (m_Path / name).string(); }

  private:
    std::filesystem::path m_Path;
};

TEST(LogReaderCommand, RefusesWhatIsNotATrafficLog) {
    const TemporaryFolder folder;
    const std::string text = folder.File("notes.txt");
    // The line has the form of an event, so what is refused is the absence of a header.
    std::ofstream(text) << "0.000012 ! opened /dev/ttyUSB0 57600 8N1\n";
    const std::string large = folder.File("large.log");
    // The header is valid, so the size is the one reason left to refuse this file.
    std::ofstream(large) << "# orvanel 2.19 port - started 2026-12-15T21:15:02+0100\n";
    // 256u << 20 is 256 MiB in bytes; one more puts the file just over the limit.
    std::filesystem::resize_file(large, (256u << 20) + 1);  // sparse: nothing is written
    const std::string missing = folder.File("missing.log");
    const struct {
        std::string path;
        std::string error;  // the beginning of what is told
    } cases[] = {
        {text, "orvanel-log: " + text +
                   " is not a traffic log: the first line is not \"# PROGRAM VERSION port PORT "
                   "started TIME\"\n"},
        {large, "orvanel-log: cannot read " + large + ": larger than 256 MiB\n"},
        {folder.Path(), "orvanel-log: cannot read " + folder.Path() + ": not a regular file\n"},
        {missing, "orvanel-log: cannot read " + missing + ": "},  // the system's reason follows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ReaderRun run = Reader({c.path});
        EXPECT_EQ(run.exit, kLogReaderBadFile);
        // Compares the beginning only, as the text for the missing file ends in the system's own
        // words.
        EXPECT_TRUE(run.err.starts_with(c.error)) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(LogReaderCommand, LinesThatAreNoEventsAreLeftOutAndCounted) {
    const TemporaryFolder folder;
    const std::string log = folder.File("broken.log");
    // Of the six lines after the header two are events. The one at 0.2 and "garbage" are counted
    // as skipped, the empty line and the comment are not.
    std::ofstream(log) << "# orvanel 2.19 port - started 2026-12-15T21:15:02+0100\n"
                          "0.100000 > 02 01 0E 0F 03  STATUS\n"
                          "0.2 > 02 01 0E 0F 03\n"
                          "garbage\n"
                          "\n"
                          "# a comment\n"
                          "0.300000 > 02 01 0E 0F 03  STATUS\n";
    const ReaderRun run = Reader({"--dir", ">", log});
    // Skipped lines are reported on the error stream, yet the run succeeds.
    EXPECT_EQ(run.exit, 0);
    EXPECT_EQ(run.err, "orvanel-log: 2 lines are not events and left out\n");
    EXPECT_EQ(Columns(run.out),
              (std::vector<std::string>{"0.100000 > STATUS", "0.300000 > STATUS"}));
}

TEST(LogReaderCommand, UsageErrors) {
    // No file, two files, an unknown direction and a negative time. The named logs need not exist,
    // because the arguments are refused before a file is opened.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"a.log", "b.log"}, {"--dir", "x", "a.log"}, {"--from", "-1", "a.log"}}) {
        const ReaderRun run = Reader(args);
        EXPECT_EQ(run.exit, kLogReaderUsage);
        EXPECT_NE(run.err.find("Try 'orvanel-log --help'"), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace orv
