/*
 * Condenses rows into counts and times in one pass, in the order given. Frames go to Exchanges,
 * which pairs requests with answers by exchange name and holds at most one waiting request for
 * each. Whatever ends a conversation makes it give up the waiting ones. The totals are added up
 * last, from the finished counts by exchange.
 */
#include "log_reader/session_summary.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace orv {
namespace {

// Counts by exchange, and the requests waiting for their answers.
class Exchanges {
  public:
    // Creates the entry on first use; a later frame with another code replaces the code shown.
    ExchangeCount& Of(const DecodedFrame& frame) {
        ExchangeCount& count = m_Counts[frame.exchange];
        count.exchange = frame.exchange;
        count.code = frame.code;
        return count;
    }

    void Request(const DecodedFrame& frame, int64_t micros) {
        ExchangeCount& count = Of(frame);
        ++count.requests;
        // The earlier request is closed as unanswered and the clock restarts: requests at 0 and
        // 100 ms with an answer at 150 ms give 2 requests, 1 answer, 1 re-send, 1 unanswered and a
        // time of 50 ms.
        if (const auto waiting = m_Waiting.find(frame.exchange); waiting != m_Waiting.end()) {
            ++count.resends;
            ++count.unanswered;
            waiting->second = micros;
        } else {
            m_Waiting.emplace(frame.exchange, micros);
        }
    }

    void Answer(const DecodedFrame& frame, int64_t micros, std::vector<int64_t>& times) {
        ++Of(frame).answers;
        // An answer nobody waits for is counted but gives no time.
        if (const auto waiting = m_Waiting.find(frame.exchange); waiting != m_Waiting.end()) {
            times.push_back(micros - waiting->second);
            m_Waiting.erase(waiting);
        }
    }

    // Every waiting request's answer never came.
    void GiveUpWaiting() {
        for (const auto& [exchange, micros] : m_Waiting) {
            ++m_Counts[exchange].unanswered;
        }
        m_Waiting.clear();
    }

    std::vector<ExchangeCount> Sorted() const {
        std::vector<ExchangeCount> counts;
        for (const auto& [exchange, count] : m_Counts) {
            counts.push_back(count);
        }
        std::sort(counts.begin(), counts.end(), [](const ExchangeCount& a, const ExchangeCount& b) {
            // Exchanges without a code have -1 and come first.
            return std::tie(a.code, a.exchange) < std::tie(b.code, b.exchange);
        });
        return counts;
    }

  private:
    std::map<std::string, ExchangeCount> m_Counts;
    std::map<std::string, int64_t> m_Waiting;  // exchange -> time of its last request
};

}  // namespace

SessionSummary Summarise(const std::vector<SessionRow>& rows) {
    SessionSummary summary;
    Exchanges exchanges;
    bool anyBytes = false;
    int64_t lastBytes = 0;
    int64_t lastMicros = 0;
    for (const SessionRow& row : rows) {
        if (row.micros < lastMicros) {
            // Time went back: another recording follows (traces appended to one file).
            exchanges.GiveUpWaiting();
            // The step between two recordings must not be measured as silence.
            anyBytes = false;
        }
        lastMicros = row.micros;
        if (row.kind == RowKind::Mark) {
            ++summary.marks;
            continue;
        }
        if (row.kind == RowKind::Link) {
            ++summary.linkEvents;
            // anyBytes stays set, so a silence can span link events, and marks too.
            exchanges.GiveUpWaiting();
            continue;
        }
        // Only a longer gap replaces the record, so the first of equal ones is kept.
        if (anyBytes && row.micros - lastBytes > summary.longestSilenceMicros) {
            summary.longestSilenceMicros = row.micros - lastBytes;
            summary.silenceFromMicros = lastBytes;
        }
        anyBytes = true;
        lastBytes = row.micros;
        const DecodedFrame& frame = row.frame;
        summary.badSums += frame.check == FrameCheck::BadSum ? 1 : 0;
        summary.badCrcs += frame.check == FrameCheck::BadCrc ? 1 : 0;
        // Frames without an exchange still count for the silence and the failed checks above.
        if (frame.exchange.empty()) {
            continue;
        }
        if (row.direction == TrafficDirection::Written) {
            exchanges.Request(frame, row.micros);
        } else {
            exchanges.Answer(frame, row.micros, summary.answerTimes);
        }
    }
    // Must run before Sorted, which copies the counts.
    exchanges.GiveUpWaiting();
    summary.exchanges = exchanges.Sorted();
    for (const ExchangeCount& count : summary.exchanges) {
        summary.resends += count.resends;
        summary.unanswered += count.unanswered;
    }
    return summary;
}

int64_t SessionSummary::MedianAnswerMicros() const {
    if (answerTimes.empty()) {
        return 0;
    }
    // Sorted in a copy, because answerTimes keeps the order of arrival.
    std::vector<int64_t> sorted = answerTimes;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    // With 10, 20, 30 and 40 the middle index is 2 and the result (20 + 30) / 2 = 25.
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

int64_t SessionSummary::WorstAnswerMicros() const {
    return answerTimes.empty() ? 0 : *std::max_element(answerTimes.begin(), answerTimes.end());
}

}  // namespace orv
