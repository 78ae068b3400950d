// Sending a request together with the window timer that guards it (the timer's id is the code).
#pragma once

#include <cstdint>

#include "controller/protocol/controller_actions.h"

namespace orv {

// Period of the STATUS poll, started at the end of the handshake and after the answers to
// ANTENNA_RESTART and TARGET_CHANGE.
constexpr int kStatusPollPeriodMs = 1000;

// Sends `code` and starts (or restarts) timer `code` with `periodMs`. Without a connection
// nothing is sent and no timer started: false.
inline bool SendGuarded(ControllerActions& actions, uint8_t code, int periodMs) {
    if (!actions.SendCommand(code)) {
        return false;
    }
    actions.SetTimer(code, periodMs);
    return true;
}

}  // namespace orv
