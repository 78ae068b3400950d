// The frame decoders of the programs whose logs the reader knows. Each in a file of its own: the
// two codecs' headers name their framing bytes alike.
#pragma once

#include <memory>

#include "serial/frame_decoder.h"

namespace orv {

std::unique_ptr<FrameDecoder> ControllerLogDecoder();  // orvanel's ACU frames
std::unique_ptr<FrameDecoder> UpdaterLogDecoder();     // tembrik's application and boot frames

}  // namespace orv
