// The picture of a window that the screen shows on the Win32 backend, which SaveScreenshot writes.
#pragma once

#include "platform/testing/window_driver.h"

namespace orv::window_test {

// What the screen shows of the window's client area, also where the area is larger than the
// screen: the window is shown for the moment, brought to the front and moved so that each piece
// of the area lies on the screen in turn, then put back. Empty when the window has no client area
// or a piece could not be copied.
Rendering CaptureClientArea(Dialog& dialog);

}  // namespace orv::window_test
