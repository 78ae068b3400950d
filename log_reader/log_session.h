// A traffic log read back as a session: one row per frame the log's bytes hold (at the line its
// last byte came in), per link event and per operator's mark, decoded by the codec of the
// program that wrote the log (its header says which).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "serial/frame_decoder.h"
#include "serial/traffic_event.h"
#include "serial/traffic_log_reader.h"

namespace orv {

enum class RowKind { Frame, Link, Mark };

struct SessionRow {
    int64_t micros = 0;
    TrafficDirection direction = TrafficDirection::Link;
    size_t line = 0;  // in the log, 1-based
    RowKind kind = RowKind::Frame;
    DecodedFrame frame;  // a link event's or mark's text is in frame.fields
};

struct Session {
    std::string header;   // the log's first line
    std::string program;  // "orvanel" or "tembrik"
    std::vector<SessionRow> rows;
    size_t skippedLines = 0;  // lines that are no events
};

// The session of `log`. Nothing with the reason in `error` when its header names no program
// this reader knows.
std::optional<Session> DecodeSession(const TrafficLog& log, std::string* error);

// ReadTrafficLog and DecodeSession; `path` names the file in the error.
std::optional<Session> ReadSession(const std::string& path, std::string* error);

}  // namespace orv
