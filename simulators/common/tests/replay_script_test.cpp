/*
 * Checks the replay of a recorded log from the text to the reactions. LoadLog writes kLog to a
 * file and parses it, ExchangesOf groups the events by request, and a ReplayScript made from those
 * exchanges is fed bytes as a program would send them. The line numbers in the expected reports
 * are those of kLog, counted from 1 with the header line included.
 */
#include "simulators/common/replay_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace orv {
namespace {

// A log as a program writes it: requests A (01 02), B (03), A again, with their answers.
const char* const kLog =
    "# orvanel 2.19 port /dev/pts/3 started 2026-12-15T21:00:00+0000\n"
    "0.000000 ! opened /dev/pts/3 57600 8N1\n"
    "0.100000 > 01 02  A\n"
    "0.150000 < AA\n"
    "0.250000 < BB  B\n"
    "0.300000 > 03\n"
    "0.310000 < CC\n"
    "this line is no event\n"
    "0.400000 > 01 02  A\n"
    "0.420000 < DD\n";

TrafficLog LoadLog() {
    const std::string path = testing::TempDir() + "replay_script_test.log";
    // The stream is a temporary, so the file is flushed and closed before ReadTrafficLog opens it.
    std::ofstream(path) << kLog;
    std::string error;
    const std::optional<TrafficLog> log = ReadTrafficLog(path, &error);
    std::remove(path.c_str());
    EXPECT_TRUE(log) << error;
    // Only "this line is no event" counts as skipped; the # header and the "!" line do not.
    EXPECT_EQ(log->skippedLines, 1u);
    return log.value_or(TrafficLog{});
}

using Bytes = std::vector<uint8_t>;

TEST(ReplayScript, ExchangesPairEachRequestWithWhatWasReadAfterIt) {
    const std::vector<ReplayExchange> exchanges = ExchangesOf(LoadLog());
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0].request, (Bytes{0x01, 0x02}));
    EXPECT_EQ(exchanges[0].line, 3u);
    ASSERT_EQ(exchanges[0].answers.size(), 2u);
    // Delays run from the request, not from the previous answer: AA at 0.15 s and BB at 0.25 s
    // follow the request at 0.10 s by 50000 and 150000 microseconds.
    EXPECT_EQ(exchanges[0].answers[0].afterMicros, 50000);
    EXPECT_EQ(exchanges[0].answers[0].bytes, Bytes{0xAA});
    EXPECT_EQ(exchanges[0].answers[1].afterMicros, 150000);
    EXPECT_EQ(exchanges[1].line, 6u);
    EXPECT_EQ(exchanges[2].line, 9u);
    ASSERT_EQ(exchanges[2].answers.size(), 1u);
    EXPECT_EQ(exchanges[2].answers[0].bytes, Bytes{0xDD});
}

// One call of Feed and what it must give back; a request still incomplete gives neither answers
// nor reports.
struct Step {
    Bytes fed;
    Bytes answered;  // the answers' bytes, concatenated
    std::vector<std::string> reports;
};

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    bool inStep;
};

TEST(ReplayScript, AnswersEachRequestAndSaysWhereTheProgramLeftTheRecord) {
    const std::vector<Scenario> scenarios = {
        {"as recorded",
         {{{0x01, 0x02}, {0xAA, 0xBB}, {}}, {{0x03}, {0xCC}, {}}, {{0x01, 0x02}, {0xDD}, {}}},
         true},
        {"in pieces and all at once",
         {{{0x01}, {}, {}}, {{0x02, 0x03, 0x01, 0x02}, {0xAA, 0xBB, 0xCC, 0xDD}, {}}},
         true},
        {"a request early",
         {{{0x03}, {0xCC}, {"request 03 of line 6 came where line 3 was recorded"}},
          {{0x01, 0x02}, {0xDD}, {}},
          {{0x01, 0x02},
           {0xAA, 0xBB},
           {"request 01 02 of line 3 came where the record's end was recorded"}}},
         false},
        {"a request not recorded",
         {{{0x07, 0x08}, {}, {"request not left in the record: 07 08"}},
          {{0x01, 0x02}, {0xAA, 0xBB}, {}}},
         false},
        {"more often than recorded",
         {{{0x01, 0x02}, {0xAA, 0xBB}, {}},
          {{0x01, 0x02}, {0xDD}, {"request 01 02 of line 9 came where line 6 was recorded"}},
          {{0x01, 0x02}, {}, {"request not left in the record: 01 02"}}},
         false},
    };
    for (const Scenario& run : scenarios) {
        SCOPED_TRACE(run.name);
        // A fresh script for each scenario, because exchanges are used up and the position moves
        // with every request.
        ReplayScript script(ExchangesOf(LoadLog()));
        for (const Step& step : run.steps) {
            const ReplayScript::Reaction reaction = script.Feed(step.fed.data(), step.fed.size());
            Bytes answered;
            for (const ReplayAnswer& answer : reaction.answers) {
                answered.insert(answered.end(), answer.bytes.begin(), answer.bytes.end());
            }
            EXPECT_EQ(answered, step.answered);
            EXPECT_EQ(reaction.reports, step.reports);
        }
        // Checked after the last step: a single report earlier in the run is enough for false
        // here, even when later requests match.
        EXPECT_EQ(script.InStep(), run.inStep);
    }
}

TEST(ReplayScript, AnEmptyRecordAnswersNothing) {
    ReplayScript script({});
    const uint8_t byte = 0x55;
    const ReplayScript::Reaction reaction = script.Feed(&byte, 1);
    EXPECT_TRUE(reaction.answers.empty());
    EXPECT_EQ(reaction.reports, std::vector<std::string>{"request not left in the record: 55"});
}

}  // namespace
}  // namespace orv
