// The ACU frames of a traffic log: the code's name ("STATUS"), "bad sum" for a frame that fails
// its ETX or SUM check, "unknown code N" for a checked frame whose code has no name. The fields
// come from the answers' own decoders (response_layouts.h) run on a ControllerData of the
// log's own, so that a TARGET_CHANGE can name the satellite a SATELLITE_INFO answer listed.
#pragma once

#include <array>
#include <memory>

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/acu_frame.h"
#include "serial/frame_decoder.h"

namespace orv {

class AcuFrameNotes : public FrameDecoder {
  public:
    AcuFrameNotes();
    ~AcuFrameNotes() override;

    void Decode(TrafficDirection direction, const uint8_t* bytes, size_t count,
                std::vector<DecodedFrame>& frames) override;
    void Reset() override;

  private:
    // The fields of a checked frame, "" when its code carries none worth showing.
    std::string Fields(bool written, const PayloadView& payload);

    std::array<FrameAssembler, 2> m_Assemblers;  // written, read
    std::unique_ptr<ControllerData> m_Data;
};

}  // namespace orv
