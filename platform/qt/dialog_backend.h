// What the Dialog members common to every backend (platform/dialog_common.cpp) use of this one:
// the state, the window and the control operations.
#pragma once

#include "platform/qt/control_access.h"
#include "platform/qt/dialog_window.h"
