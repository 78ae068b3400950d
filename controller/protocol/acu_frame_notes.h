// The names of ACU frames in a traffic log: the code's name ("STATUS"), "bad sum" for a frame
// that fails its ETX or SUM check, "unknown code N" for a checked frame whose code has no name.
#pragma once

#include <array>

#include "controller/protocol/acu_frame.h"
#include "serial/frame_annotator.h"

namespace orv {

class AcuFrameNotes : public FrameAnnotator {
  public:
    std::string Note(TrafficDirection direction, const uint8_t* bytes, size_t count) override;
    void Reset() override;

  private:
    std::array<FrameAssembler, 2> m_Assemblers;  // written, read
};

}  // namespace orv
