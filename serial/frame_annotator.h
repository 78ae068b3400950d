// Names the frames in a recorded byte stream, for the notes of a traffic log. Each program gives
// its codec's annotator; the recorder calls it on its own thread, never on the link's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "serial/traffic_event.h"

namespace orv {

class FrameAnnotator {
  public:
    virtual ~FrameAnnotator() = default;
    // The next bytes of one direction (Written or Read), in order. Returns the names of the frames
    // that end within them, separated by ", " ("" when none ends).
    virtual std::string Note(TrafficDirection direction, const uint8_t* bytes, size_t count) = 0;
    // A new connection: half-received frames are forgotten.
    virtual void Reset() = 0;
};

}  // namespace orv
