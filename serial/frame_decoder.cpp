/*
 * Builds decoded frames and joins the names of those that a codec's Decode appends into a note, so
 * notes and decoded frames come from the same decoding.
 */
#include "serial/frame_decoder.h"

#include <utility>

namespace orv {

DecodedFrame CheckedFrame(std::string name, std::string exchange, int code, std::string fields) {
    DecodedFrame frame;
    frame.name = std::move(name);
    frame.exchange = std::move(exchange);
    frame.code = code;
    frame.fields = std::move(fields);
    return frame;
}

// Exchange, code and fields keep their defaults, so nothing read from a damaged frame is passed
// on.
DecodedFrame FailedFrame(FrameCheck check) {
    DecodedFrame frame;
    frame.name = check == FrameCheck::BadCrc ? "bad CRC" : "bad sum";
    frame.check = check;
    return frame;
}

// The list is new for each call; a good STATUS followed by a frame with a wrong CRC gives "STATUS,
// bad CRC".
std::string FrameDecoder::Note(TrafficDirection direction, const uint8_t* bytes, size_t count) {
    std::vector<DecodedFrame> frames;
    Decode(direction, bytes, count, frames);
    std::string note;
    for (const DecodedFrame& frame : frames) {
        note += (note.empty() ? "" : ", ") + frame.name;
    }
    return note;
}

}  // namespace orv
