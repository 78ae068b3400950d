// The connect handshake's steps: ANTENNA_INFO, REGION_INFO and SATELLITE_INFO for each satellite
// of the current region, each sent when the answer before it came. In the start-up handshake
// (the one CONNECT's answer begins) a step whose answer does not come within its wait is asked
// for again, at most kHandshakeResendLimit times; then the handshake is cut short with what came
// (ExpiryPolicy::HandshakeResend).
#pragma once

#include <cstdint>

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/controller_actions.h"

namespace orv {

// Re-sends of one handshake request after its first send.
constexpr int kHandshakeResendLimit = 2;

// Shown once when the start-up handshake is cut short.
constexpr const char* kHandshakeIncompleteMessage =
    " The unit did not send all its data !!! \r\n Disconnect and Connect to get it again. ";

// Sends the handshake request `code`, awaited for `periodMs`; it has not been re-sent yet.
void SendHandshakeStep(uint8_t code, int periodMs, ControllerData& data,
                       ControllerActions& actions);

// The handshake is over, complete or not: the wait cursor goes, every display shows what was
// received and the STATUS poll starts.
void FinishHandshake(ControllerData& data, ControllerActions& actions);

// The handshake cannot go on (an answer that did not come, or one that cannot be used): the
// start-up handshake is cut short with what came and the operator told once; any other ends
// there and the wait cursor goes.
void EndHandshakeIncomplete(ControllerData& data, ControllerActions& actions);

// The wait of handshake request `code` ended without its answer.
void OnHandshakeStepExpired(uint8_t code, ControllerData& data, ControllerActions& actions);

}  // namespace orv
