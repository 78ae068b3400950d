// The controller's images, embedded with the program: icon 128 and logo bitmap 159 (75 x 85).
#pragma once

namespace orv {

constexpr const char* kProgramIconResource = ":/orvanel/icon.png";
constexpr const char* kLogoResource = ":/orvanel/logo.png";

}  // namespace orv
