// The log reader on any text: the bytes as a traffic log, its session decoded by the codec its
// header names, summarised and written as table rows, JSON lines and the summary. The table and
// the summary hold no control character, JSON lines only valid UTF-8 and no raw control
// character, and the summary's counts agree with each other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "log_reader/log_session.h"
#include "log_reader/session_output.h"
#include "log_reader/session_summary.h"
#include "serial/traffic_log_reader.h"

namespace {

using namespace orv;

bool HasControl(const std::string& text, bool lineBreaksAllowed) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && !(lineBreaksAllowed && byte == '\n')) || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    const TrafficLog log =
        ParseTrafficLog(std::string_view(reinterpret_cast<const char*>(input), size));
    Check(log.events.size() == log.lineNumbers.size());
    std::string error;
    const std::optional<Session> session = DecodeSession(log, &error);
    if (!session) {
        Check(!error.empty());
        return 0;
    }
    for (const SessionRow& row : session->rows) {
        Check(!HasControl(TableRow(row), false));
        const std::string json = JsonRow(row);
        Check(IsUtf8(json) && !HasControl(json, false));
    }
    const SessionSummary summary = Summarise(session->rows);
    size_t requests = 0;
    size_t resends = 0;
    size_t unanswered = 0;
    for (const ExchangeCount& count : summary.exchanges) {
        Check(count.resends <= count.unanswered && count.unanswered <= count.requests);
        requests += count.requests;
        resends += count.resends;
        unanswered += count.unanswered;
    }
    Check(resends == summary.resends && unanswered == summary.unanswered);
    Check(summary.answerTimes.size() + unanswered == requests);
    Check(summary.longestSilenceMicros >= 0 && summary.WorstAnswerMicros() >= 0);
    Check(!HasControl(SummaryText(summary), true));
    const std::string json = SummaryJson(summary);
    Check(IsUtf8(json) && !HasControl(json, false));
    return 0;
}
