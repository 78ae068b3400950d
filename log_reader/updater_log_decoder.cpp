#include "log_reader/log_decoders.h"
#include "updater/protocol/boot_frame_notes.h"

namespace orv {

std::unique_ptr<FrameDecoder> UpdaterLogDecoder() {
    return std::make_unique<BootFrameNotes>();
}

}  // namespace orv
