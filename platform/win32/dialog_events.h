// The window layer's way into a Dialog, with the Win32 side of its state.
#pragma once

#include "platform/dialog_events.h"
#include "platform/win32/dialog_state.h"
