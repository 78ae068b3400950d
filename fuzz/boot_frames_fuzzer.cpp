// The bootloader framing's receiver, BootFrameParser, on any byte stream, both ways round:
//   - every frame it ends keeps its count inside the buffer; one whose CRC matches and whose
//     body fits a frame goes back through BootFrame::Encode into a new parser, which must end
//     exactly one frame, at the encoding's last byte, with the same body and CRC; dropping the
//     first byte (the unit address) of a copy shifts the rest by one;
//   - the input's first bytes, as a body that fits a frame, encoded and fed to a new parser,
//     must come out the same with a matching CRC.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "updater/protocol/boot_frame.h"

namespace {

using namespace orv;

void CheckRoundTrip(const uint8_t* body, size_t count) {
    std::array<uint8_t, BootFrame::kMaxEncoded> wire;
    const size_t length = BootFrame::Encode(body, count, wire.data());
    if (length > wire.size()) {
        __builtin_trap();
    }
    BootFrameParser parser;
    for (size_t i = 0; i < length; ++i) {
        const bool ended = parser.Feed(wire[i]);
        if (ended != (i + 1 == length)) {
            __builtin_trap();
        }
    }
    if (!parser.CrcMatches() || parser.Count() != count + 2 ||
        !std::equal(body, body + count, parser.Data())) {
        __builtin_trap();
    }
}

void CheckEnded(const BootFrameParser& parser) {
    const size_t count = parser.Count();
    if (count > BootFrameParser::kBufferSize || (parser.CrcMatches() && parser.Overflowed())) {
        __builtin_trap();
    }
    if (parser.CrcMatches() && count - 2 <= BootFrame::kMaxBody) {
        CheckRoundTrip(parser.Data(), count - 2);
    }
    if (count > 0) {
        BootFrameParser dropped = parser;  // the stream goes on with the parser as it was
        dropped.DropFirst();
        if (dropped.Count() != count - 1 ||
            !std::equal(parser.Data() + 1, parser.Data() + count, dropped.Data())) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    BootFrameParser parser;
    for (size_t i = 0; i < size; ++i) {
        if (parser.Feed(input[i])) {
            CheckEnded(parser);
        }
    }
    CheckRoundTrip(input, std::min(size, BootFrame::kMaxBody));
    return 0;
}
