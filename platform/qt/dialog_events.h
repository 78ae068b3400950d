// The window layer's way into a Dialog, with the Qt side of its state.
#pragma once

#include "platform/dialog_events.h"
#include "platform/qt/dialog_state.h"
