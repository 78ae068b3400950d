// What the Dialog members common to every backend (platform/dialog_common.cpp) use of this one:
// the state and the control operations.
#pragma once

#include "platform/win32/control_access.h"
