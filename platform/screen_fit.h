// Windows and the screens' work areas: whether a window put back at a remembered place can still
// be reached (screens change between runs: a monitor unplugged, another resolution; a window
// whose title bar lies off every screen could not be moved back by the operator), and where a
// window opened beside or over another goes so that it lies wholly on that one's screen.
#pragma once

#include <optional>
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

// The work area among `screens` that holds the largest part of `window`; the first one when
// none holds any of it; none without screens.
std::optional<Rect> WorkAreaHolding(const Rect& window, const std::vector<Rect>& screens);

// The top-left corner that puts `frame` wholly on `area`, moved no further than that: left where
// it runs over the right edge, up where it runs over the bottom, right or down where it starts
// before the left or top edge. A frame wider or taller than the area keeps its left or top edge
// on the area's, so that its title bar stays reachable.
Point KeptOnArea(const Rect& frame, const Rect& area);

// The top-left corner of a `width` x `height` frame centred over `owner`.
Point CentredOver(const Rect& owner, int width, int height);

}  // namespace orv
