// Control bytes of the two serial framings.
#pragma once

#include <cstdint>

namespace orv {

constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
constexpr uint8_t kEsc = 0x1B;
constexpr uint8_t kDle = 0x10;

}  // namespace orv
