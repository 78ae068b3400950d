// One-line descriptions of the frames acu-sim receives and sends, for --verbose.
#pragma once

#include <string>

#include "controller/protocol/acu_frame.h"

namespace orv::acusim {

enum class Direction { kIn, kOut };

// "<- STATUS" for a received request, "-> STATUS state=4 signal=786 ..." for a frame sent:
// the code's name and its decoded fields, then the payload in hex.
std::string DescribeFrame(Direction direction, PayloadView payload);

}  // namespace orv::acusim
