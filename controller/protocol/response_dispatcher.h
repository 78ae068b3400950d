// Handling of every frame the ACU sends: the answer's code says what is stored, which timer is
// stopped or started, which request follows, what is redrawn and which message appears.
#pragma once

#include <cstdint>

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/acu_frame.h"
#include "controller/protocol/controller_actions.h"

namespace orv {

// What an answer with `code` does after the catalogue's timer rule (AcuCatalogue); nullptr
// when it does nothing more.
using ResponseHandler = void (*)(const PayloadView&, ControllerData&, ControllerActions&);
ResponseHandler HandlerFor(uint8_t code);

// Handles one accepted frame. Codes 0, 5 and above 42 are ignored.
void DispatchResponse(const PayloadView& payload, ControllerData& data, ControllerActions& actions);

}  // namespace orv
