// The work areas of the display's screens (screen pixels, without task bars and panels), where
// the window layer places the programs' windows. Tests declare screens of their own in place of
// the system's, so that a placement can be checked on a screen of a given size on any display.
#pragma once

#include <vector>

#include "platform/dialog.h"

namespace orv {

// The declared work areas, else the system's.
std::vector<Rect> ScreenWorkAreas();

// From now on ScreenWorkAreas gives `areas`; an empty list gives the system's back.
void DeclareScreenWorkAreas(std::vector<Rect> areas);

}  // namespace orv
