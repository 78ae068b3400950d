/*
 * Turns the text of a traffic log back into events. ReadTrafficLog loads the file and passes its
 * bytes to ParseTrafficLog, which cuts them into lines and tries ParseTrafficLine on each. The
 * parsers report a bad line by an empty optional, so one broken line costs only itself, and only a
 * file that cannot be read makes the whole read fail.
 */
#include "serial/traffic_log_reader.h"

#include "base/file_read.h"

namespace orv {
namespace {

// Upper-case digits only, as HexText writes them; a lower-case "1a" gives -1 and so ends the byte
// list.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "SECONDS" with six decimals as microseconds; at most twelve whole digits.
std::optional<int64_t> Micros(std::string_view text) {
    const size_t dot = text.find('.');
    // Twelve whole digits and six decimals are at most 18 digits, below the int64_t limit of about
    // 9.2e18, so the sum below cannot overflow.
    if (dot == std::string_view::npos || dot == 0 || dot > 12 || text.size() - dot - 1 != 6) {
        return std::nullopt;
    }
    int64_t micros = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == dot) {
            continue;
        }
        if (!IsDigit(text[i])) {
            return std::nullopt;
        }
        // With the dot skipped, "12.000345" runs together as 12000345 microseconds. A sign or a
        // second dot has already failed the digit check.
        micros = micros * 10 + (text[i] - '0');
    }
    return micros;
}

}  // namespace

std::optional<TrafficEvent> ParseTrafficLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const size_t blank = line.find(' ');
    // One character must follow the blank, or reading the direction at blank + 1 would run past
    // the end.
    if (blank == std::string_view::npos || blank + 2 > line.size()) {
        return std::nullopt;
    }
    const std::optional<int64_t> micros = Micros(line.substr(0, blank));
    const char direction = line[blank + 1];
    if (!micros || (blank + 2 < line.size() && line[blank + 2] != ' ')) {
        return std::nullopt;
    }
    TrafficEvent event;
    event.micros = *micros;
    std::string_view rest = line.substr(blank + 2);
    if (direction == static_cast<char>(TrafficDirection::Link)) {
        event.direction = TrafficDirection::Link;
        // Drops only the one separating blank; further blanks belong to the text.
        event.text = rest.empty() ? "" : std::string(rest.substr(1));
        return event;
    }
    if (direction != static_cast<char>(TrafficDirection::Written) &&
        direction != static_cast<char>(TrafficDirection::Read)) {
        return std::nullopt;
    }
    event.direction = static_cast<TrafficDirection>(direction);
    // " XX" for every byte, then nothing or two blanks and the note.
    while (rest.size() >= 3 && rest[0] == ' ' && HexDigit(rest[1]) >= 0 && HexDigit(rest[2]) >= 0 &&
           (rest.size() == 3 || rest[3] == ' ')) {
        // " 1A" gives 1 << 4 | 10 = 26. The second blank before a note is no hex digit, so the
        // loop stops there even when the note itself begins like a byte, as in "02 ok".
        event.bytes.push_back(static_cast<uint8_t>(HexDigit(rest[1]) << 4 | HexDigit(rest[2])));
        rest.remove_prefix(3);
    }
    if (event.bytes.empty()) {
        return std::nullopt;
    }
    if (!rest.empty()) {
        // Whatever the loop could not take as a byte must be a note, so a damaged byte rejects the
        // line instead of shortening the frame.
        if (!rest.starts_with("  ")) {
            return std::nullopt;
        }
        event.text = std::string(rest.substr(2));
    }
    return event;
}

std::optional<TrafficLog> ReadTrafficLog(const std::string& path, std::string* error) {
    const FileContents file = ReadRegularFile(path, TrafficLog::kMaxLogBytes);
    if (file.error) {
        *error = "cannot read " + path + ": " + file.error.Reason();
        return std::nullopt;
    }
    return ParseTrafficLog(file.bytes);
}

TrafficLog ParseTrafficLog(std::string_view text) {
    TrafficLog log;
    size_t number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line break takes all the remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Done before the tests below, so that a line holding only "\r" counts as empty and the
        // header is stored without it.
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++number;
        if (number == 1 && line.starts_with('#')) {
            log.header = std::string(line);
        }
        if (std::optional<TrafficEvent> event = ParseTrafficLine(line)) {
            log.events.push_back(std::move(*event));
            // Pushed together with the event, so the same index serves both vectors. Skipped and
            // empty lines are numbered too.
            log.lineNumbers.push_back(number);
        } else if (!line.empty() && line[0] != '#') {
            ++log.skippedLines;
        }
    }
    return log;
}

}  // namespace orv
