// How the update sequence puts bytes on the line: one call per frame (or connect burst), the
// bytes in order. A frame the line did not take (closed port, lost link, output refused) is
// dropped whole: its step then ends by its time-out, and nothing received meanwhile counts as
// its answer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

class FrameWriter {
  public:
    virtual ~FrameWriter() = default;
    // True when the whole frame is on its way; false when it was dropped.
    virtual bool WriteFrame(const uint8_t* bytes, size_t count) = 0;
    // How long an answer takes to come back beyond the unit's own time, in milliseconds: 0 on a
    // local port, the measured round trip of a line reached over the network.
    virtual int RoundTripMs() const { return 0; }
};

}  // namespace orv
