/*
 * Each call makes a new AcuFrameNotes, owned by the caller as a FrameDecoder.
 */
#include "controller/protocol/acu_frame_notes.h"
#include "log_reader/log_decoders.h"

namespace orv {

std::unique_ptr<FrameDecoder> ControllerLogDecoder() {
    return std::make_unique<AcuFrameNotes>();
}

}  // namespace orv
