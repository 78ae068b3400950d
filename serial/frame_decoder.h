// The frames of a recorded byte stream, decoded: each program's codec names its frames, says
// which exchange (request and answer) each belongs to and what fields it carries. The traffic
// log's notes are the names; the log reader shows the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "serial/frame_annotator.h"

namespace orv {

enum class FrameCheck { Good, BadSum, BadCrc };

struct DecodedFrame {
    std::string name;      // as the traffic log's note names it ("STATUS", "program block")
    std::string exchange;  // the request it is or answers ("STATUS", "program"); "" for none
    int code = -1;         // the exchange's code on the wire; -1 when it has none
    std::string fields;    // the decoded fields, "" when the codec knows none
    FrameCheck check = FrameCheck::Good;

    bool operator==(const DecodedFrame&) const = default;
};

// A frame that passed its checks.
DecodedFrame CheckedFrame(std::string name, std::string exchange = {}, int code = -1,
                          std::string fields = {});
// A frame that failed them: "bad sum" or "bad CRC".
DecodedFrame FailedFrame(FrameCheck check);

class FrameDecoder : public FrameAnnotator {
  public:
    // The next bytes of one direction (Written or Read), in order: the frames that end within
    // them are appended to `frames`.
    virtual void Decode(TrafficDirection direction, const uint8_t* bytes, size_t count,
                        std::vector<DecodedFrame>& frames) = 0;

    // The names of Decode's frames, separated by ", ".
    std::string Note(TrafficDirection direction, const uint8_t* bytes, size_t count) final;
};

}  // namespace orv
