// What the expiry of a request's timer does. A request's timer has the request's code as its
// id: it either re-sends the request until the answer stops the timer, or bounds the wait (the
// start-up handshake's steps are sent again a few times first, see handshake.h).
// Timer 31 bounds the wait for the next report of a running factory setting. Timers 0 and 100
// belong to the main window and are not handled here.
#pragma once

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/controller_actions.h"

namespace orv {

// CONNECT is re-sent at most this many times after the first transmission.
constexpr int kConnectRetryLimit = 5;

// A running factory setting ends when the unit sends no report for this long.
constexpr int kFactoryReportWaitMs = 10000;

// Shown when a default-data upload gets no answer within its step's time, or a factory setting
// no report within kFactoryReportWaitMs.
constexpr const char* kUploadStoppedMessage =
    " The unit stopped answering !!! \r\n The data on the unit may be incomplete. ";

// Handles the expiry of request timer `id` (1..42); other ids do nothing.
void OnRequestTimer(int id, ControllerData& data, ControllerActions& actions);

}  // namespace orv
