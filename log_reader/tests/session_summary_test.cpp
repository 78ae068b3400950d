#include "log_reader/session_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

SessionSummary SummaryOf(const std::string& file) {
    std::string error;
    const std::optional<Session> session =
        ReadSession(std::string(FIXTURES_DIR) + "/" + file, &error);
    EXPECT_TRUE(session) << error;
    return session ? Summarise(session->rows) : SessionSummary{};
}

const ExchangeCount* Find(const SessionSummary& summary, const std::string& exchange) {
    for (const ExchangeCount& count : summary.exchanges) {
        if (count.exchange == exchange) {
            return &count;
        }
    }
    return nullptr;
}

// Counted by hand in the recorded log: five STATUS polls, the second answered with a bad sum,
// so the third is sent while the second still waits.
TEST(SessionSummary, AControllerLogWithALostStatusAnswer) {
    const SessionSummary summary = SummaryOf("orvanel_split_bad_sum.log");
    struct Row {
        const char* exchange;
        int code;
        size_t requests, answers, resends, unanswered;
    };
    const std::vector<Row> rows = {
        {"CONNECT", 1, 1, 1, 0, 0},     {"ANTENNA_INFO", 2, 1, 1, 0, 0},
        {"REGION_INFO", 3, 1, 1, 0, 0}, {"SATELLITE_INFO", 4, 5, 5, 0, 0},
        {"STATUS", 14, 5, 4, 1, 1},
    };
    ASSERT_EQ(summary.exchanges.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].exchange);
        const ExchangeCount& count = summary.exchanges[i];
        EXPECT_EQ(count.exchange, rows[i].exchange);
        EXPECT_EQ(count.code, rows[i].code);
        EXPECT_EQ(count.requests, rows[i].requests);
        EXPECT_EQ(count.answers, rows[i].answers);
        EXPECT_EQ(count.resends, rows[i].resends);
        EXPECT_EQ(count.unanswered, rows[i].unanswered);
    }
    EXPECT_EQ(summary.resends, 1u);
    EXPECT_EQ(summary.unanswered, 1u);
    EXPECT_EQ(summary.badSums, 1u);
    EXPECT_EQ(summary.badCrcs, 0u);
    EXPECT_EQ(summary.linkEvents, 1u);
    // From the STATUS answer at 3.112993 to the next frame, the poll at 4.043504.
    EXPECT_EQ(summary.longestSilenceMicros, 930'511);
    EXPECT_EQ(summary.silenceFromMicros, 3'112'993);
    // Twelve answered requests; the slowest is REGION_INFO, 0.368811 to 0.524269.
    EXPECT_EQ(summary.answerTimes.size(), 12u);
    EXPECT_EQ(summary.WorstAnswerMicros(), 155'458);
}

TEST(SessionSummary, AnUpdaterLogWithABadCrc) {
    const SessionSummary summary = SummaryOf("tembrik_antenna_bad_crc.log");
    const ExchangeCount* program = Find(summary, "program");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->requests, 3u);
    EXPECT_EQ(program->answers, 2u);
    EXPECT_EQ(program->unanswered, 1u);
    EXPECT_EQ(summary.badCrcs, 1u);
    EXPECT_EQ(summary.resends, 0u);
    EXPECT_EQ(summary.linkEvents, 2u);
    // The firmware takes 0.000643 to 0.000837 to answer; the burst follows 500 ms later.
    EXPECT_EQ(summary.longestSilenceMicros, 500'163);
}

TEST(SessionSummary, AnswerTimesMedianAndWorst) {
    const auto row = [](int64_t micros, TrafficDirection direction, const char* exchange) {
        SessionRow r;
        r.micros = micros;
        r.direction = direction;
        r.frame = CheckedFrame(exchange, exchange, 1);
        return r;
    };
    using D = TrafficDirection;
    SessionRow lost;
    lost.micros = 500;
    lost.kind = RowKind::Link;
    const std::vector<SessionRow> rows = {
        row(0, D::Written, "A"),   row(10, D::Read, "A"),   // 10
        row(20, D::Written, "B"),  row(50, D::Read, "B"),   // 30
        row(60, D::Written, "A"),  row(80, D::Read, "A"),   // 20
        row(100, D::Written, "A"), row(140, D::Read, "A"),  // 40
        row(150, D::Read, "A"),                             // asked for by nobody
        row(200, D::Written, "B"), lost,                    // the link goes first
        row(600, D::Written, "B"),                          // a new exchange, never answered
        row(40, D::Read, "B"),  // time went back: another recording, answering nothing before
    };
    const SessionSummary summary = Summarise(rows);
    EXPECT_EQ(summary.answerTimes, (std::vector<int64_t>{10, 30, 20, 40}));
    EXPECT_EQ(summary.MedianAnswerMicros(), 25);
    EXPECT_EQ(summary.WorstAnswerMicros(), 40);
    EXPECT_EQ(summary.resends, 0u);
    EXPECT_EQ(summary.unanswered, 2u);
    EXPECT_EQ(Find(summary, "A")->answers, 4u);
    EXPECT_EQ(Find(summary, "B")->answers, 2u);
    // The longest silence lies within one recording: 600 - 200.
    EXPECT_EQ(summary.longestSilenceMicros, 400);
}

}  // namespace
}  // namespace orv
