/*
 * Checks how a recorded traffic log becomes a list of exchanges and how a ReplayScript built from
 * them answers the bytes a program sends. Log texts pass through LoadLog and ExchangesOf into a
 * script; the tests then feed it requests with a time in microseconds and compare answers, reports
 * and the final course. The script keeps its place in the record from one feed to the next, so the
 * order of the requests matters and each case gets a script of its own. Later tests add CodeModel,
 * whose answers are E0 and up, unlike those in the logs used with it, so a byte shows whether
 * record or model gave it.
 */
#include "simulators/common/replay_script.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Writes the text to a file because ReadTrafficLog takes a path. A log that cannot be read fails
// the test, but an empty log is returned, so the caller runs on to its own checks instead of
// reading an empty optional.
TrafficLog LoadLog(const char* text = kLog) {
    const std::string path = testing::TempDir() + "replay_script_test.log";
    // The unnamed stream is closed at the end of this statement, so the text is on file before it
    // is read back.
    std::ofstream(path) << text;
    std::string error;
    const std::optional<TrafficLog> log = ReadTrafficLog(path, &error);
    std::remove(path.c_str());
    EXPECT_TRUE(log) << error;
    return log.value_or(TrafficLog{});
}

using Bytes = std::vector<uint8_t>;

TEST(ReplayScript, ExchangesPairEachRequestWithWhatWasReadAfterIt) {
    const TrafficLog log = LoadLog();
    // Only "this line is no event" counts as skipped; the header and the "opened" line do not.
    EXPECT_EQ(log.skippedLines, 1u);
    const std::vector<ReplayExchange> exchanges = ExchangesOf(log);
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0].request, (Bytes{0x01, 0x02}));
    EXPECT_EQ(exchanges[0].line, 3u);
    ASSERT_EQ(exchanges[0].answers.size(), 2u);
    // Delays are measured from the request, not from the answer before: 0.150000 - 0.100000 s is
    // 50000 microseconds and 0.250000 - 0.100000 s is 150000.
    EXPECT_EQ(exchanges[0].answers[0].afterMicros, 50000);
    EXPECT_EQ(exchanges[0].answers[0].bytes, Bytes{0xAA});
    EXPECT_EQ(exchanges[0].answers[1].afterMicros, 150000);
    EXPECT_EQ(exchanges[1].line, 6u);
    EXPECT_EQ(exchanges[2].line, 9u);
    ASSERT_EQ(exchanges[2].answers.size(), 1u);
    EXPECT_EQ(exchanges[2].answers[0].bytes, Bytes{0xDD});
}

struct Step {
    Bytes fed;
    Bytes answered;  // the answers' bytes, concatenated
    std::vector<std::string> reports;
};

// The steps go to one script in turn, so what a step expects depends on those before it; `course`
// is compared after the last.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
    ReplayCourse course;
};

TEST(ReplayScript, AnswersEachRequestAndSaysWhereTheProgramLeftTheRecord) {
    const std::vector<Scenario> scenarios = {
        {"as recorded",
         {{{0x01, 0x02}, {0xAA, 0xBB}, {}}, {{0x03}, {0xCC}, {}}, {{0x01, 0x02}, {0xDD}, {}}},
         ReplayCourse::Followed},
        {"in pieces and all at once",
         {{{0x01}, {}, {}}, {{0x02, 0x03, 0x01, 0x02}, {0xAA, 0xBB, 0xCC, 0xDD}, {}}},
         ReplayCourse::Followed},
        {"a request early",
         {{{0x03},
           {0xCC},
           {"request of line 6 came where line 3 (A) was expected next, first differing at "
            "offset 0"}},
          {{0x01, 0x02}, {0xDD}, {}},
          {{0x01, 0x02}, {0xAA, 0xBB}, {"A of line 3 came after the record's last command"}}},
         ReplayCourse::Left},
        {"a request not recorded",
         {{{0x07, 0x08},
           {},
           {"request not in the record (07 08) came where line 3 (A) was expected next, "
            "first differing at offset 0"}},
          {{0x01, 0x02}, {0xAA, 0xBB}, {}}},
         ReplayCourse::Left},
        {"more often than recorded",
         {{{0x01, 0x02}, {0xAA, 0xBB}, {}},
          {{0x01, 0x02},
           {0xDD},
           {"A of line 9 came where line 6 (request) was expected next, first differing at "
            "offset 0"}},
          {{0x01, 0x02}, {}, {"A not in the record (01 02) came after the record's last command"}}},
         ReplayCourse::Left},
    };
    for (const Scenario& run : scenarios) {
        SCOPED_TRACE(run.name);
        ReplayScript script(ExchangesOf(LoadLog()));
        for (const Step& step : run.steps) {
            // Time stands still at 0 here, so the expected answers depend on the order of the
            // requests alone.
            const ReplayScript::Reaction reaction =
                script.Feed(step.fed.data(), step.fed.size(), 0);
            // Joined into one run of bytes, so the comparison does not depend on how the answers
            // are split or on their delays.
            Bytes answered;
            for (const ReplayAnswer& answer : reaction.answers) {
                answered.insert(answered.end(), answer.bytes.begin(), answer.bytes.end());
            }
            EXPECT_EQ(answered, step.answered);
            EXPECT_EQ(reaction.reports, step.reports);
        }
        EXPECT_EQ(script.Course(), run.course);
    }
}

// With nothing recorded there is no command the byte could have come in place of, so the course is
// RanOut and not Left.
TEST(ReplayScript, AnEmptyRecordAnswersNothing) {
    ReplayScript script({});
    const uint8_t byte = 0x55;
    const ReplayScript::Reaction reaction = script.Feed(&byte, 1, 0);
    EXPECT_TRUE(reaction.answers.empty());
    EXPECT_EQ(reaction.reports,
              std::vector<std::string>{
                  "request not in the record (55) came after the record's last command"});
    EXPECT_EQ(script.Course(), ReplayCourse::RanOut);
}

// A site's session: the handshake, three polls while the dish tracks (answers 51 52 53), the
// operator's target change (its answer 7C), three polls while the dish moves and settles
// (answers 61 62 63), an upload block, and the last poll.
const char* const kSiteLog =
    "# orvanel 2.19 port /dev/ttyUSB0 started 2026-12-15T21:00:00+0000\n"
    "0.000000 > 02 01 01 02 03  CONNECT\n"
    "0.020000 < C0\n"
    "1.000000 > 02 01 0E 0F 03  STATUS\n"
    "1.020000 < 51\n"
    "2.000000 > 02 01 0E 0F 03  STATUS\n"
    "2.020000 < 52\n"
    "3.000000 > 02 01 0E 0F 03  STATUS\n"
    "3.020000 < 53\n"
    "5.000000 > 02 02 05 02 09 03  TARGET_CHANGE\n"
    "5.030000 < 7C\n"
    "6.000000 > 02 01 0E 0F 03  STATUS\n"
    "6.020000 < 61\n"
    "7.000000 > 02 01 0E 0F 03  STATUS\n"
    "7.020000 < 62\n"
    "8.000000 > 02 01 0E 0F 03  STATUS\n"
    "8.020000 < 63\n"
    "9.000000 > 02 02 0B 00 0D 03  DATA_UPDATE_REGION\n"
    "9.010000 < B0\n"
    "9.500000 > 02 02 0B 01 0E 03  DATA_UPDATE_REGION\n"
    "9.510000 < B1\n"
    "10.000000 > 02 01 0E 0F 03  STATUS\n"
    "10.020000 < 64\n";

// These must match the requests in kSiteLog byte for byte, or the script will not find them there.
// A frame is 02, a length, that many bytes, a sum and 03, where the sum takes in the length: for
// kTargetChange 02 + 05 + 02 = 09.
const Bytes kConnect = {0x02, 0x01, 0x01, 0x02, 0x03};
const Bytes kStatus = {0x02, 0x01, 0x0E, 0x0F, 0x03};
const Bytes kTargetChange = {0x02, 0x02, 0x05, 0x02, 0x09, 0x03};
const Bytes kBlock0 = {0x02, 0x02, 0x0B, 0x00, 0x0D, 0x03};
const Bytes kBlock1 = {0x02, 0x02, 0x0B, 0x01, 0x0E, 0x03};

// Seconds count from the start of the desk's session, which need not keep the site's pace.
struct DeskRequest {
    double seconds;  // when the desk's program wrote it
    Bytes request;
};

struct DeskSession {
    const char* name;
    std::vector<DeskRequest> requests;
    Bytes answered;  // each request's answers in turn
};

// The expected poll answers match the record at the same time after the last command. On site the
// target changed at 5 s and the polls 1, 2 and 3 s later read 61 62 63. In the third session the
// change comes at 2 s, so the polls at 3, 4 and 5 s read those and the ones at 6 and 7 s keep 63.
// In the last, the poll at 9.2 s follows a block after which the site did not poll, so it gets 63
// from before the upload.
TEST(ReplayScript, PollsAreAnsweredFromWhatFollowedTheLastCommandOnSite) {
    const std::vector<DeskSession> sessions = {
        {"at the site's moments",
         {{0, kConnect},
          {1, kStatus},
          {2, kStatus},
          {3, kStatus},
          {5, kTargetChange},
          {6, kStatus},
          {7, kStatus},
          {8, kStatus}},
         {0xC0, 0x51, 0x52, 0x53, 0x7C, 0x61, 0x62, 0x63}},
        {"the target changed 3 s later: the tracking answer holds until it is sent",
         {{0, kConnect},
          {1, kStatus},
          {2, kStatus},
          {3, kStatus},
          {4, kStatus},
          {5, kStatus},
          {6, kStatus},
          {7, kStatus},
          {8, kTargetChange},
          {9, kStatus},
          {10, kStatus},
          {11, kStatus}},
         {0xC0, 0x51, 0x52, 0x53, 0x53, 0x53, 0x53, 0x53, 0x7C, 0x61, 0x62, 0x63}},
        {"the target changed 3 s earlier: the dish moves only after it",
         {{0, kConnect},
          {1, kStatus},
          {2, kTargetChange},
          {3, kStatus},
          {4, kStatus},
          {5, kStatus},
          {6, kStatus},
          {7, kStatus}},
         {0xC0, 0x51, 0x7C, 0x61, 0x62, 0x63, 0x63, 0x63}},
        {"polls between upload blocks the site did not poll between",
         {{0, kConnect},
          {5, kTargetChange},
          {9, kBlock0},
          {9.2, kStatus},
          {9.5, kBlock1},
          {10, kStatus}},
         {0xC0, 0x7C, 0xB0, 0x63, 0xB1, 0x64}},
    };
    for (const DeskSession& session : sessions) {
        SCOPED_TRACE(session.name);
        ReplayScript script(ExchangesOf(LoadLog(kSiteLog)));
        Bytes answered;
        for (const DeskRequest& desk : session.requests) {
            // The clock starts at 7 s instead of 0, so a script that took the fed times for the
            // log's own would give wrong answers.
            const ReplayScript::Reaction reaction =
                script.Feed(desk.request.data(), desk.request.size(),
                            static_cast<int64_t>(desk.seconds * 1e6) + 7'000'000);
            // front() is evaluated only when the check fails, and then there is a report to show.
            EXPECT_TRUE(reaction.reports.empty()) << reaction.reports.front();
            for (const ReplayAnswer& answer : reaction.answers) {
                answered.insert(answered.end(), answer.bytes.begin(), answer.bytes.end());
            }
        }
        EXPECT_EQ(answered, session.answered);
        // Stopping early still counts as followed: the first three sessions never send the upload
        // blocks.
        EXPECT_EQ(script.Course(), ReplayCourse::Followed);
    }
}

TEST(ReplayScript, ARecordedHangUpFollowsItsRequestOnceWithItsReturn) {
    const char* const log =
        "# orvanel 2.19 port /dev/ttyUSB0 started 2026-12-15T21:00:00+0000\n"
        "0.000000 ! lost /dev/ttyUSB0: before any request\n"
        "1.000000 > 02 01 0E 0F 03  STATUS\n"
        "1.020000 < 51\n"
        "1.500000 ! lost /dev/ttyUSB0: the line hung up\n"
        "4.000000 ! returned /dev/ttyUSB0\n"
        "4.100000 ! opened /dev/ttyUSB0 57600 8N1\n"
        "4.200000 > 02 01 01 02 03  CONNECT\n";
    const std::vector<ReplayExchange> exchanges = ExchangesOf(LoadLog(log));
    ASSERT_EQ(exchanges.size(), 2u);
    ASSERT_TRUE(exchanges[0].hangUp);
    // The loss is timed from its request, 1.5 - 1.0 s, but the return from the loss, 4.0 - 1.5 s.
    EXPECT_EQ(exchanges[0].hangUp->afterMicros, 500000);
    EXPECT_EQ(exchanges[0].hangUp->line, 5u);
    EXPECT_EQ(exchanges[0].hangUp->backAfterMicros, 2500000);
    EXPECT_EQ(exchanges[0].hangUp->backLine, 6u);
    EXPECT_FALSE(exchanges[1].hangUp);

    ReplayScript script(exchanges);
    const ReplayScript::Reaction first = script.Feed(kStatus.data(), kStatus.size(), 0);
    ASSERT_TRUE(first.hangUp);
    EXPECT_EQ(first.hangUp->line, 5u);
    // The same poll 0.1 s later still gets its one answer, but the hang-up has been used up by the
    // first.
    const ReplayScript::Reaction again = script.Feed(kStatus.data(), kStatus.size(), 100000);
    EXPECT_EQ(again.answers.size(), 1u);
    EXPECT_FALSE(again.hangUp) << "the line is lost once";
}

// A case passes only if its whole run of requests gives exactly one report, so the requests before
// the diverging one must pass without any.
TEST(ReplayScript, ADivergenceNamesTheFrameTheExpectedLineAndWhereTheBytesPart) {
    struct Case {
        const char* name;
        std::vector<Bytes> sent;  // after the handshake
        std::string report;
        ReplayCourse course;
    };
    // Differs from kTargetChange in the target byte at offset 3 and therefore in the sum at offset
    // 4 (02 + 05 + 03 = 0A); the report names the first of the two.
    const Bytes otherTarget = {0x02, 0x02, 0x05, 0x03, 0x0A, 0x03};
    const std::vector<Case> cases = {
        {"another satellite",
         {otherTarget},
         "TARGET_CHANGE not in the record (02 02 05 03 0A 03) came where line 10 (TARGET_CHANGE) "
         "was expected next, first differing at offset 3",
         ReplayCourse::Left},
        {"an upload block early",
         {kTargetChange, kBlock1},
         "DATA_UPDATE_REGION of line 20 came where line 18 (DATA_UPDATE_REGION) was expected "
         "next, first differing at offset 3",
         ReplayCourse::Left},
        {"the upload once more",
         {kTargetChange, kBlock0, kBlock1, kBlock0},
         "DATA_UPDATE_REGION not in the record (02 02 0B 00 0D 03) came after the record's last "
         "command",
         ReplayCourse::RanOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayScript script(ExchangesOf(LoadLog(kSiteLog)));
        script.Feed(kConnect.data(), kConnect.size(), 0);
        std::vector<std::string> reports;
        for (const Bytes& request : c.sent) {
            const ReplayScript::Reaction reaction = script.Feed(request.data(), request.size(), 0);
            reports.insert(reports.end(), reaction.reports.begin(), reaction.reports.end());
        }
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        EXPECT_EQ(script.Divergences(), 1u);
        EXPECT_EQ(script.Course(), c.course);
    }
}

// A model that answers every ACU frame (STX, LEN, LEN bytes, SUM, ETX) with the one byte
// E0 + its code, and no frame with a code of 0x0F; bytes before an STX belong to the next frame.
// It names a frame by its code, code 0x0E by the poll's name.
class CodeModel : public ReplayModel {
  public:
    // Gives nullopt until a whole frame is there. The size it returns takes in the bytes skipped
    // before the STX as well as the frame.
    std::optional<Answer> Take(const uint8_t* bytes, size_t count, int64_t) override {
        const uint8_t* stx = std::find(bytes, bytes + count, uint8_t{0x02});
        const auto skipped = static_cast<size_t>(stx - bytes);
        // Without an STX, find returns the end and `skipped` equals `count`, so the first test
        // holds and stx[1] is not read past the end. For kConnect the length byte is 01 and the
        // frame takes 4 + 1 = 5 bytes.
        if (count < skipped + 2 || count < skipped + 4 + stx[1]) {
            return std::nullopt;
        }
        const uint8_t code = stx[2];
        Answer answer{skipped + 4 + stx[1],
                      code == 0x0E ? std::string(kPollNote) : "CODE " + std::to_string(code),
                      {}};
        // For 0x0F the bytes stay empty: a whole request that gets no reply, which differs from
        // nullopt, an unfinished one.
        if (code != 0x0F) {
            answer.bytes = {static_cast<uint8_t>(0xE0 + code)};
        }
        return answer;
    }
};

// kSiteLog from its first poll on: the handshake is not in it.
std::string WithoutHandshake() {
    // Keeps the header line and the recorded times, so this log's first event is at 1 s and not at
    // 0.
    const std::string site = kSiteLog;
    const size_t header = site.find('\n') + 1;
    return site.substr(0, header) + site.substr(site.find("1.000000 >"));
}

// In none of the logs, so only the model can answer it, with E0 + 02 = E2.
const Bytes kAntennaInfo = {0x02, 0x01, 0x02, 0x03, 0x03};

TEST(ReplayScript, TheModelAnswersWhatTheRecordCannot) {
    struct Case {
        const char* name;
        std::string log;
        std::vector<Bytes> sent;  // at one second apart
        Bytes answered;
        size_t byModel;
        size_t divergences;
        ReplayCourse course;
    };
    // In the first case the poll comes 2 s after the first request and gets 53, recorded 2 s after
    // the log's first event; the one 1 s after the target change gets 61. Sending a command after
    // the last recorded one ends in RanOut, but a poll there does not: the case with only a
    // handshake recorded stays Followed. A request the model leaves unanswered is not counted in
    // `byModel`.
    const std::vector<Case> cases = {
        {"a handshake the saved window lacks",
         WithoutHandshake(),
         {kConnect, kAntennaInfo, kStatus, kTargetChange, kStatus},
         {0xE1, 0xE2, 0x53, 0x7C, 0x61},
         2,
         0,
         ReplayCourse::Followed},
        {"a saved window that begins with the end of an upload",
         "# orvanel 2.19 port /dev/ttyUSB0 started 2026-12-15T21:00:00+0000\n"
         "9.500000 > 02 02 0B 01 0E 03  DATA_UPDATE_REGION\n"
         "9.510000 < B1\n"
         "10.000000 > 02 01 0E 0F 03  STATUS\n"
         "10.020000 < 64\n"
         "11.000000 > 02 01 0E 0F 03  STATUS\n"
         "11.020000 < 65\n"
         "12.000000 > 02 02 05 02 09 03  TARGET_CHANGE\n"
         "12.030000 < 7C\n",
         {kConnect, kStatus, kStatus, kTargetChange},
         {0xE1, 0x65, 0x65, 0x7C},
         1,
         1,
         ReplayCourse::Left},
        {"a handshake and a poll in one piece",
         WithoutHandshake(),
         {{0x02, 0x01}, {0x01, 0x02, 0x03, 0x02, 0x01, 0x0E, 0x0F, 0x03}},
         {0xE1, 0x52},
         1,
         0,
         ReplayCourse::Followed},
        {"a command skipped is no longer the record's",
         kSiteLog,
         {kConnect, kBlock0, kTargetChange, kBlock1},
         {0xC0, 0xB0, 0xE5, 0xB1},
         1,
         1,
         ReplayCourse::Left},
        {"a recorded command sent again",
         kSiteLog,
         {kConnect, kConnect, kTargetChange},
         {0xC0, 0xE1, 0x7C},
         1,
         0,
         ReplayCourse::Followed},
        {"after the record's last command",
         kSiteLog,
         {kConnect, kTargetChange, kBlock0, kBlock1, kTargetChange},
         {0xC0, 0x7C, 0xB0, 0xB1, 0xE5},
         1,
         0,
         ReplayCourse::RanOut},
        {"a poll before the record holds any, and after its last command",
         "# orvanel 2.19 port /dev/ttyUSB0 started 2026-12-15T21:00:00+0000\n"
         "0.000000 > 02 01 01 02 03  CONNECT\n"
         "0.020000 < C0\n",
         {kStatus, kConnect, kStatus},
         {0xEE, 0xC0, 0xEE},
         2,
         0,
         ReplayCourse::Followed},
        {"a request the model answers with nothing",
         kSiteLog,
         {{0x02, 0x01, 0x0F, 0x10, 0x03}, kConnect},
         {0xC0},
         0,
         0,
         ReplayCourse::Followed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeModel model;
        ReplayScript script(ExchangesOf(LoadLog(c.log.c_str())), &model);
        Bytes answered;
        int64_t micros = 0;
        for (const Bytes& request : c.sent) {
            // The time is raised before it is passed, so the first request comes at 1 s.
            const ReplayScript::Reaction reaction =
                script.Feed(request.data(), request.size(), micros += 1'000'000);
            for (const ReplayAnswer& answer : reaction.answers) {
                answered.insert(answered.end(), answer.bytes.begin(), answer.bytes.end());
            }
        }
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(script.ModelAnswered(), c.byModel);
        EXPECT_EQ(script.Divergences(), c.divergences);
        EXPECT_EQ(script.Course(), c.course);
    }
}

// Seven requests give three notes: those answered from the record leave none, while the one the
// model does not answer leaves its own. The codes are printed in decimal, so 0B shows as 11 and 0F
// as 15.
TEST(ReplayScript, EachModelAnswerSaysWhereTheRecordStood) {
    CodeModel model;
    ReplayScript script(ExchangesOf(LoadLog(kSiteLog)), &model);
    std::vector<std::string> notes;
    const std::vector<Bytes> sent = {kConnect,
                                     kConnect,
                                     kTargetChange,
                                     kBlock0,
                                     kBlock1,
                                     kBlock1,
                                     {0x02, 0x01, 0x0F, 0x10, 0x03}};
    for (const Bytes& request : sent) {
        const ReplayScript::Reaction reaction = script.Feed(request.data(), request.size(), 0);
        notes.insert(notes.end(), reaction.modelAnswers.begin(), reaction.modelAnswers.end());
    }
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "CODE 1 (02 01 01 02 03) answered by the model where line 10 "
                         "(TARGET_CHANGE) was expected next",
                         "CODE 11 (02 02 0B 01 0E 03) answered by the model after the record's "
                         "last command",
                         "CODE 15 (02 01 0F 10 03) not answered by the model after the record's "
                         "last command",
                     }));
}

// 0x55 is never an STX, so CodeModel finds no frame however many bytes gather. After 1023 of them
// nothing is said; the next makes 1024 and brings the one note that they were dropped.
TEST(ReplayScript, BytesWithNoRequestInThemAreDroppedOnceTheyCannotBeOne) {
    CodeModel model;
    ReplayScript script(ExchangesOf(LoadLog(kSiteLog)), &model);
    const Bytes noise(1023, 0x55);
    EXPECT_TRUE(script.Feed(noise.data(), noise.size(), 0).modelAnswers.empty());
    const uint8_t more = 0x55;
    const ReplayScript::Reaction reaction = script.Feed(&more, 1, 0);
    ASSERT_EQ(reaction.modelAnswers.size(), 1u);
    EXPECT_TRUE(reaction.modelAnswers[0].ends_with(" ... dropped: no request in them"))
        << reaction.modelAnswers[0];
    // The handshake now gets its recorded C0, which shows that the noise is gone and did not move
    // the place in the record.
    const ReplayScript::Reaction after = script.Feed(kConnect.data(), kConnect.size(), 0);
    ASSERT_EQ(after.answers.size(), 1u);
    EXPECT_EQ(after.answers[0].bytes, Bytes{0xC0});
}

}  // namespace
}  // namespace orv
