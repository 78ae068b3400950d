// How the update sequence puts bytes on the line: one call per frame (or connect burst), the
// bytes in order. Results are ignored: a frame lost on the way ends the step by its time-out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

class FrameWriter {
  public:
    virtual ~FrameWriter() = default;
    virtual void WriteFrame(const uint8_t* bytes, size_t count) = 0;
};

}  // namespace orv
