// The updater's painted indicators: the slot of the connection indicator beside the port list
// (main window; the connection panel draws it) and the two target indicators of the update page.
// Their looks as pure functions of what they show; the windows keep them as lamps.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dialog.h"

namespace orv {

// Lamp slots: the connection indicator on the main window, the targets on the page.
constexpr int kConnectionLampSlot = 0;
constexpr int kAcuTargetLampSlot = 0;
constexpr int kAntennaTargetLampSlot = 1;

// Circles for the ACU and the antenna unit: the one the image's target unit code names is blue
// (1 ACU, 2 antenna unit), the other grey; both grey for any other code.
std::array<Lamp, 2> TargetIndicatorLamps(const Rect& acu, const Rect& antenna, uint8_t targetUnit);

}  // namespace orv
