// The bootloader's command and answer codes and the connect bursts.
#pragma once

#include <cstdint>

namespace orv {

constexpr uint8_t kCommandAddress = 0x21;
constexpr uint8_t kCommandProgram = 0x22;  // with data a block, without data the finish
constexpr uint8_t kCommandStart = 0x18;
constexpr uint8_t kAnswerAddressOk = 0xA1;
constexpr uint8_t kAnswerProgramOk = 0xA2;
constexpr uint8_t kAnswerStartOk = 0x98;  // never judged: the unit's application starts

// The raw burst that wakes the bootloader: five sync bytes and the same byte with bit 7 set.
constexpr uint8_t kAcuBurst[] = {0x55, 0x55, 0x55, 0x55, 0x55, 0xD5};
constexpr uint8_t kAntennaBurst[] = {0x41, 0x41, 0x41, 0x41, 0x41, 0x81};

}  // namespace orv
