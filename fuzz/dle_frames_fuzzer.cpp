// The application framing's receiver, DleFrameParser, on any byte stream, both ways round:
//   - every well-formed frame it ends goes back through DleFrame::Encode into a new parser,
//     which must end exactly one frame, at the encoding's last byte, with the same payload;
//   - the input's first bytes, as a payload that fits the receive buffer, encoded and fed to a
//     new parser, must come out the same (a frame needs one payload byte at least).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "updater/protocol/dle_frame.h"

namespace {

using namespace orv;

// LEN and the checksum share the receive buffer with the payload, and the frame is abandoned
// when the count reaches the buffer's size.
constexpr size_t kLongestReceived = DleFrameParser::kBufferSize - 3;

void CheckRoundTrip(const uint8_t* payload, size_t count) {
    std::array<uint8_t, DleFrame::kMaxEncoded> wire;
    const size_t length = DleFrame::Encode(payload, count, wire.data());
    if (length > wire.size()) {
        __builtin_trap();
    }
    DleFrameParser parser;
    for (size_t i = 0; i < length; ++i) {
        const bool ended = parser.Feed(wire[i]);
        if (ended != (i + 1 == length)) {
            __builtin_trap();
        }
    }
    if (!parser.WellFormed() || parser.PayloadLength() != count ||
        !std::equal(payload, payload + count, parser.Payload())) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    DleFrameParser parser;
    for (size_t i = 0; i < size; ++i) {
        if (parser.Feed(input[i]) && parser.WellFormed()) {
            if (parser.PayloadLength() > kLongestReceived) {
                __builtin_trap();
            }
            CheckRoundTrip(parser.Payload(), parser.PayloadLength());
        }
    }
    if (size > 0) {
        CheckRoundTrip(input, std::min(size, kLongestReceived));
    }
    return 0;
}
