/*
 * Names the frames in raw traffic with one assembler per direction, so a frame split over several
 * calls is noted in the call that brings its last byte, and the bytes of one direction do not
 * disturb the other's half-built frame.
 */
#include "controller/protocol/acu_frame_notes.h"

#include "controller/protocol/acu_codes.h"

namespace orv {

std::string AcuFrameNotes::Note(TrafficDirection direction, const uint8_t* bytes, size_t count) {
    FrameAssembler& assembler = m_Assemblers[direction == TrafficDirection::Read ? 1 : 0];
    std::string note;
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        if (assembler.Push(bytes[i])) {
            const PayloadView payload = assembler.Payload();
            name = AcuCodeName(payload.Code());
            if (name.empty()) {
                name = "unknown code " + std::to_string(payload.Code());
            }
        } else if (assembler.EndedBad()) {
            name = "bad sum";
        } else {
            // Mid-frame bytes add nothing; a chunk that ends no frame gives an empty note.
            continue;
        }
        note += (note.empty() ? "" : ", ") + name;
    }
    return note;
}

void AcuFrameNotes::Reset() {
    for (FrameAssembler& assembler : m_Assemblers) {
        assembler.Reset();
    }
}

}  // namespace orv
