// Colours shared by the monitor's chart and sky view.
#pragma once

#include "platform/dialog.h"

namespace orv::monitor_palette {

constexpr Rgb kBackground = kWhite;
constexpr Rgb kGrid{228, 228, 228};
constexpr Rgb kAxis{96, 96, 96};
constexpr Rgb kLabel{64, 64, 64};
constexpr Rgb kIdleText{150, 150, 150};
constexpr Rgb kSignal{0, 0, 160};  // the signal line
constexpr Rgb kDish{0, 0, 255};    // the dish's marker and trail
constexpr Rgb kTrail{140, 140, 255};
constexpr Rgb kTarget{0, 170, 0};  // the target's computed pointing
constexpr Rgb kLinkLost{255, 0, 0};

// What the chart and the sky view say while no STATUS answer came since the link was lost (or
// since the start).
constexpr const char* kNoLinkText = "No link";

}  // namespace orv::monitor_palette
