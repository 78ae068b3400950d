#include "log_reader/session_output.h"

#include <cinttypes>

#include "platform/format.h"

namespace orv {
namespace {

std::string Seconds(int64_t micros) {
    return Format("%" PRId64 ".%06" PRId64, micros / 1000000, micros % 1000000);
}

std::string Milliseconds(int64_t micros) {
    return Format("%.3f ms", static_cast<double>(micros) / 1000.0);
}

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// The length of the UTF-8 sequence at `at`, 0 when none begins there.
size_t Utf8Length(const std::string& text, size_t at) {
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned value = 0;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, value = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, value = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, value = lead & 0x07u;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        value = value << 6 | (byte(at + i) & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < minimum || value > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string Printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        shown += IsControl(byte) ? Format("\\x%02X", byte) : std::string(1, c);
    }
    return shown;
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            json += "\\ufffd";
            ++i;
            continue;
        }
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += text[i];
        } else if (IsControl(byte)) {
            json += Format("\\u%04x", byte);
        } else {
            json.append(text, i, length);
        }
        i += length;
    }
    return json + "\"";
}

std::string TableRow(const SessionRow& row) {
    std::string line = Format("%14s  %c  %-24s", Seconds(row.micros).c_str(),
                              static_cast<char>(row.direction), Printable(row.frame.name).c_str());
    if (!row.frame.fields.empty()) {
        line += "  " + Printable(row.frame.fields);
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

std::string JsonRow(const SessionRow& row) {
    return Format(
        "{\"line\":%zu,\"time\":%s,\"dir\":\"%c\",\"frame\":%s,\"code\":%s,"
        "\"fields\":%s}",
        row.line, Seconds(row.micros).c_str(), static_cast<char>(row.direction),
        JsonString(row.frame.name).c_str(),
        row.frame.code < 0 ? "null" : std::to_string(row.frame.code).c_str(),
        JsonString(row.frame.fields).c_str());
}

std::string SummaryText(const SessionSummary& summary) {
    std::string text = Format("%-28s %8s %8s %8s %10s\n", "exchange", "requests", "answers",
                              "re-sends", "unanswered");
    for (const ExchangeCount& count : summary.exchanges) {
        const std::string name =
            count.code < 0 ? count.exchange : Format("%s (%d)", count.exchange.c_str(), count.code);
        text += Format("%-28s %8zu %8zu %8zu %10zu\n", Printable(name).c_str(), count.requests,
                       count.answers, count.resends, count.unanswered);
    }
    text += Format("re-sends: %zu\n", summary.resends);
    text += Format("answers that never came: %zu\n", summary.unanswered);
    text += Format("bad sums: %zu\n", summary.badSums);
    text += Format("bad CRCs: %zu\n", summary.badCrcs);
    text += Format("link events: %zu\n", summary.linkEvents);
    text += Format("marks: %zu\n", summary.marks);
    text += "longest silence: " + Milliseconds(summary.longestSilenceMicros) + " from " +
            Seconds(summary.silenceFromMicros) + " s\n";
    text += Format("request to answer: %zu answered, median ", summary.answerTimes.size()) +
            Milliseconds(summary.MedianAnswerMicros()) + ", worst " +
            Milliseconds(summary.WorstAnswerMicros()) + "\n";
    return text;
}

std::string SummaryJson(const SessionSummary& summary) {
    std::string exchanges;
    for (const ExchangeCount& count : summary.exchanges) {
        exchanges += Format(
            "%s{\"exchange\":%s,\"code\":%s,\"requests\":%zu,\"answers\":%zu,"
            "\"resends\":%zu,\"unanswered\":%zu}",
            exchanges.empty() ? "" : ",", JsonString(count.exchange).c_str(),
            count.code < 0 ? "null" : std::to_string(count.code).c_str(), count.requests,
            count.answers, count.resends, count.unanswered);
    }
    return Format(
        "{\"exchanges\":[%s],\"resends\":%zu,\"unanswered\":%zu,\"bad_sums\":%zu,"
        "\"bad_crcs\":%zu,\"link_events\":%zu,\"marks\":%zu,"
        "\"longest_silence\":%s,\"silence_from\":%s,\"answered\":%zu,"
        "\"answer_median\":%s,\"answer_worst\":%s}",
        exchanges.c_str(), summary.resends, summary.unanswered, summary.badSums, summary.badCrcs,
        summary.linkEvents, summary.marks, Seconds(summary.longestSilenceMicros).c_str(),
        Seconds(summary.silenceFromMicros).c_str(), summary.answerTimes.size(),
        Seconds(summary.MedianAnswerMicros()).c_str(),
        Seconds(summary.WorstAnswerMicros()).c_str());
}

}  // namespace orv
