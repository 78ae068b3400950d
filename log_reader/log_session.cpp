/*
 * Turns the lines of a traffic log into session rows. The header names the program, the program
 * picks the decoder, and the log's events then pass through that one decoder in order. Link events
 * and marks become rows directly, while bytes become as many rows as frames are completed by them.
 * A failure yields no session and leaves its reason in `error`.
 */
#include "log_reader/log_session.h"

#include <memory>

#include "log_reader/log_decoders.h"

namespace orv {
namespace {

constexpr const char* kHeaderForm = "\"# PROGRAM VERSION port PORT started TIME\"";

// The program the header "# PROGRAM VERSION port PORT started TIME" names, else "".
std::string HeaderProgram(const std::string& header) {
    if (!header.starts_with("# ") || header.find(" port ") == std::string::npos ||
        header.find(" started ") == std::string::npos) {
        return {};
    }
    // The name runs from after "# " to the next space: in "# orvanel 2.19 port -" that space is at
    // 9, so 7 characters are taken. The " port " found above guarantees such a space.
    return header.substr(2, header.find(' ', 2) - 2);
}

std::unique_ptr<FrameDecoder> DecoderFor(const std::string& program) {
    if (program == "orvanel") {
        return ControllerLogDecoder();
    }
    if (program == "tembrik") {
        return UpdaterLogDecoder();
    }
    return nullptr;
}

bool OpensLink(const TrafficEvent& event) {
    return event.text.starts_with("opened ");
}

}  // namespace

std::optional<Session> DecodeSession(const TrafficLog& log, std::string* error) {
    Session session;
    session.header = log.header;
    session.program = HeaderProgram(log.header);
    session.skippedLines = log.skippedLines;
    if (session.program.empty()) {
        *error = "not a traffic log: the first line is not " + std::string(kHeaderForm);
        return std::nullopt;
    }
    // One decoder serves the whole log because a frame may be split over several events.
    const std::unique_ptr<FrameDecoder> decoder = DecoderFor(session.program);
    if (!decoder) {
        *error = "a traffic log of \"" + session.program +
                 "\", which this reader does not know (it reads orvanel's and tembrik's)";
        return std::nullopt;
    }
    std::vector<DecodedFrame> frames;
    // Counted by index because lineNumbers runs parallel to events.
    for (size_t i = 0; i < log.events.size(); ++i) {
        const TrafficEvent& event = log.events[i];
        SessionRow row;
        row.micros = event.micros;
        row.direction = event.direction;
        row.line = log.lineNumbers[i];
        if (event.direction == TrafficDirection::Link) {
            const bool mark = event.text.starts_with(kMarkPrefix);
            row.kind = mark ? RowKind::Mark : RowKind::Link;
            row.frame.name = mark ? "mark" : "link";
            row.frame.fields = mark ? event.text.substr(kMarkPrefix.size()) : event.text;
            if (OpensLink(event)) {
                decoder->Reset();  // as the recorder does: a new connection starts clean
            }
            session.rows.push_back(std::move(row));
            continue;
        }
        frames.clear();
        decoder->Decode(event.direction, event.bytes.data(), event.bytes.size(), frames);
        for (DecodedFrame& frame : frames) {
            // The frames of one event share its time, direction and line; `row` is copied, not
            // moved, since the next frame reuses it.
            row.frame = std::move(frame);
            session.rows.push_back(row);
        }
    }
    return session;
}

std::optional<Session> ReadSession(const std::string& path, std::string* error) {
    const std::optional<TrafficLog> log = ReadTrafficLog(path, error);
    if (!log) {
        return std::nullopt;
    }
    std::optional<Session> session = DecodeSession(*log, error);
    // DecodeSession knows no path, so its reason is worded to follow "PATH is"; ReadTrafficLog
    // gets the path and its error is passed on as it stands.
    if (!session) {
        *error = path + " is " + *error;
    }
    return session;
}

}  // namespace orv
