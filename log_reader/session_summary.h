// What a support engineer asks of a session first: the requests and answers of each exchange,
// the re-sends, the answers that never came, the frames that failed their checks, the link's
// events, the longest silence of the line and how long the unit took to answer.
//
// A request is a written frame of an exchange, an answer a read one. An answer belongs to the
// request of its exchange that waits for it. A request written while one of the same exchange
// still waits is a re-send, and the answer of the one that waited never came; so is the answer
// of a request still waiting when the link opens, closes or is lost, when the time goes back
// (another recording follows in the same file), or when the log ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "log_reader/log_session.h"

namespace orv {

struct ExchangeCount {
    std::string exchange;
    int code = -1;
    size_t requests = 0;
    size_t answers = 0;
    size_t resends = 0;
    size_t unanswered = 0;
};

struct SessionSummary {
    std::vector<ExchangeCount> exchanges;  // by code, then by name
    size_t resends = 0;
    size_t unanswered = 0;
    size_t badSums = 0;
    size_t badCrcs = 0;
    size_t linkEvents = 0;
    size_t marks = 0;
    // The longest time between two frames, and where it began; 0 with fewer than two.
    int64_t longestSilenceMicros = 0;
    int64_t silenceFromMicros = 0;
    // From each request to its answer, in microseconds, in the order the answers came.
    std::vector<int64_t> answerTimes;

    int64_t MedianAnswerMicros() const;  // the middle one (mean of the two middle ones); 0 none
    int64_t WorstAnswerMicros() const;   // 0 when none
};

SessionSummary Summarise(const std::vector<SessionRow>& rows);

}  // namespace orv
