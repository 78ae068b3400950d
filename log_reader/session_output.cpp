/*
 * Writes session rows and summaries as text or JSON. Text taken from the log passes through
 * Printable on its way to the table and through JsonString on its way to JSON, so both formats
 * stay well formed whatever the log holds. Utf8Length decides for JsonString which bytes may be
 * copied as they are. Times are stored in microseconds and turned into seconds or milliseconds
 * here.
 */
#include "log_reader/session_output.h"

#include "base/format.h"

namespace orv {
namespace {

std::string Milliseconds(int64_t micros) {
    return Format("%.3f ms", static_cast<double>(micros) / 1000.0);
}

// Counts are bounded by the size of a log; printed as unsigned for every C library's printf.
unsigned Count(size_t count) {
    return static_cast<unsigned>(count);
}

// Takes an unsigned char: as a negative char, a byte from 0x80 up would count as below 0x20 and
// UTF-8 text would be escaped.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// The length of the UTF-8 sequence at `at`, 0 when none begins there.
size_t Utf8Length(const std::string& text, size_t at) {
    // `at` must lie within the text, as the lead byte is read unchecked.
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    // The smallest code point that needs this length; a lower value is an overlong form and is
    // refused, as C0 80 is, which would spell 0 in two bytes.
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
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: E2 82 AC starts at 2, becomes 0x82 and ends as
        // 0x20AC, which is at least 0x800 and so a valid sequence of 3.
        value = value << 6 | (byte(at + i) & 0x3Fu);
    }
    // Surrogates are halves of UTF-16 pairs and not valid in UTF-8.
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < minimum || value > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string Printable(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A line break becomes "\x0A", so a row stays on one line; bytes from 0x80 up pass
        // unchanged.
        shown += IsControl(byte) ? Format("\\x%02X", byte) : std::string(1, c);
    }
    return shown;
}

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    // The step is the length of the sequence just handled, so the loop header has none.
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            // One replacement for each bad byte: a text ending in E2 82 gets two, and reading
            // resumes at the very next byte.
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
    std::string line = Format("%14s  %c  %-24s", SecondsText(row.micros).c_str(),
                              static_cast<char>(row.direction), Printable(row.frame.name).c_str());
    if (!row.frame.fields.empty()) {
        line += "  " + Printable(row.frame.fields);
    }
    // Without fields, the padding of the name column would trail at the end of the line.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

// The strings behind the c_str() calls are temporaries that live until the full expression ends,
// so they are still valid while Format reads them. A frame without a code gets null.
std::string JsonRow(const SessionRow& row) {
    return Format(
        "{\"line\":%u,\"time\":%s,\"dir\":\"%c\",\"frame\":%s,\"code\":%s,"
        "\"fields\":%s}",
        Count(row.line), SecondsText(row.micros).c_str(), static_cast<char>(row.direction),
        JsonString(row.frame.name).c_str(),
        row.frame.code < 0 ? "null" : std::to_string(row.frame.code).c_str(),
        JsonString(row.frame.fields).c_str());
}

std::string SummaryText(const SessionSummary& summary) {
    std::string text = Format("%-28s %8s %8s %8s %10s\n", "exchange", "requests", "answers",
                              "re-sends", "unanswered");
    for (const ExchangeCount& count : summary.exchanges) {
        // An exchange with a code shows it after its name, as in "program (34)".
        const std::string name =
            count.code < 0 ? count.exchange : Format("%s (%d)", count.exchange.c_str(), count.code);
        text += Format("%-28s %8u %8u %8u %10u\n", Printable(name).c_str(), Count(count.requests),
                       Count(count.answers), Count(count.resends), Count(count.unanswered));
    }
    text += Format("re-sends: %u\n", Count(summary.resends));
    text += Format("answers that never came: %u\n", Count(summary.unanswered));
    text += Format("bad sums: %u\n", Count(summary.badSums));
    text += Format("bad CRCs: %u\n", Count(summary.badCrcs));
    text += Format("link events: %u\n", Count(summary.linkEvents));
    text += Format("marks: %u\n", Count(summary.marks));
    text += "longest silence: " + Milliseconds(summary.longestSilenceMicros) + " from " +
            SecondsText(summary.silenceFromMicros) + " s\n";
    text += Format("request to answer: %u answered, median ", Count(summary.answerTimes.size())) +
            Milliseconds(summary.MedianAnswerMicros()) + ", worst " +
            Milliseconds(summary.WorstAnswerMicros()) + "\n";
    return text;
}

// Takes the same figures as SummaryText, but gives the silence and the answer times in seconds, as
// JsonRow does, not in milliseconds.
std::string SummaryJson(const SessionSummary& summary) {
    std::string exchanges;
    for (const ExchangeCount& count : summary.exchanges) {
        exchanges += Format(
            "%s{\"exchange\":%s,\"code\":%s,\"requests\":%u,\"answers\":%u,"
            "\"resends\":%u,\"unanswered\":%u}",
            exchanges.empty() ? "" : ",", JsonString(count.exchange).c_str(),
            count.code < 0 ? "null" : std::to_string(count.code).c_str(), Count(count.requests),
            Count(count.answers), Count(count.resends), Count(count.unanswered));
    }
    return Format(
        "{\"exchanges\":[%s],\"resends\":%u,\"unanswered\":%u,\"bad_sums\":%u,"
        "\"bad_crcs\":%u,\"link_events\":%u,\"marks\":%u,"
        "\"longest_silence\":%s,\"silence_from\":%s,\"answered\":%u,"
        "\"answer_median\":%s,\"answer_worst\":%s}",
        exchanges.c_str(), Count(summary.resends), Count(summary.unanswered),
        Count(summary.badSums), Count(summary.badCrcs), Count(summary.linkEvents),
        Count(summary.marks), SecondsText(summary.longestSilenceMicros).c_str(),
        SecondsText(summary.silenceFromMicros).c_str(), Count(summary.answerTimes.size()),
        SecondsText(summary.MedianAnswerMicros()).c_str(),
        SecondsText(summary.WorstAnswerMicros()).c_str());
}

}  // namespace orv
