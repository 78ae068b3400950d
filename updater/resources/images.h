// The updater's images, embedded with the program: icon 128.
#pragma once

namespace orv {

constexpr const char* kTembrikIconResource = ":/tembrik/icon.png";

}  // namespace orv
