// Reads a traffic log back (see traffic_event.h for its lines). A log may come from anywhere:
// lines that are not events are counted and skipped, and what is not a regular file or is beyond
// kMaxLogBytes is refused.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "serial/traffic_event.h"

namespace orv {

// The event of one line; nothing for a line that is not one (the header, a broken line).
std::optional<TrafficEvent> ParseTrafficLine(std::string_view line);

struct TrafficLog {
    static constexpr size_t kMaxLogBytes = 256u << 20;

    std::string header;  // the first line when it is a comment ("# orvanel 2.19 port ..."), else ""
    std::vector<TrafficEvent> events;
    std::vector<size_t> lineNumbers;  // of each event, 1-based
    size_t skippedLines = 0;          // neither events nor comments (#) nor empty
};

// The log in `text`, line by line ("\n" ends a line, a "\r" before it is dropped).
TrafficLog ParseTrafficLog(std::string_view text);

// Nothing with the reason in `error` ("cannot read PATH: REASON") when the file cannot be read,
// is not a regular file or is too large.
std::optional<TrafficLog> ReadTrafficLog(const std::string& path, std::string* error);

}  // namespace orv
