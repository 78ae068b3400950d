// Whether a window put back at a remembered place can still be reached: screens change between
// runs (a monitor unplugged, another resolution), and a window whose title bar lies off every
// screen could not be moved back by the operator.
#pragma once

#include <vector>

#include "platform/dialog.h"

namespace orv {

// The strip along the window's top edge that must stay on a screen, in pixels.
constexpr int kGrabStripHeight = 20;
constexpr int kGrabStripMinWidth = 40;

// True when the top strip of `window` (screen pixels) lies on one of `screens` (their work
// areas) for its full height and at least kGrabStripMinWidth pixels of its width (all of it for
// a narrower window).
bool FitsOnScreens(const Rect& window, const std::vector<Rect>& screens);

}  // namespace orv
