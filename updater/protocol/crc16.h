// CRC-16 of the bootloader frames: polynomial 0x1021, no reflection, no final XOR, start 0xFFFF
// (check value 0x29B1 for "123456789").
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

uint16_t Crc16(const uint8_t* data, size_t count);

}  // namespace orv
