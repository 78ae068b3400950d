// The requests of the operator's commands with the state each sets on its way out: the same for
// the main window's buttons and pages and for the controller without a window. The callers have
// checked the connected flag and the command's guards (setup mode, one exchange at a time) and
// asked the operator where the window asks.
#pragma once

#include <cstdint>

#include "controller/model/controller_data_fwd.h"
#include "controller/protocol/controller_actions.h"

namespace orv {

// Re-send periods of CONNECT and of the requests of single commands.
constexpr int kConnectPeriodMs = 1000;
constexpr int kButtonRequestPeriodMs = 1000;
constexpr int kLcdReadPeriodMs = 10000;
constexpr int kLcdWritePeriodMs = 2000;

// Antenna states the status indicators show while a diagnosis runs and after it.
constexpr uint8_t kDiagnosisAntennaState = 7;
constexpr uint8_t kStopSetupAntennaState = 6;

// A port was opened: the start-up handshake begins with CONNECT.
void BeginHandshake(ControllerData& data, ControllerActions& actions);
// "Antenna Restart", "Setup Mode": the STATUS poll stops and the request goes out.
void RequestAntennaRestart(ControllerActions& actions);
void RequestSetupMode(ControllerActions& actions);
// "  Target    Change" to working satellite `index` of the current region: the selection and
// the region's target become `index`, the poll stops and the request goes out.
void RequestTargetChange(uint8_t index, ControllerData& data, ControllerActions& actions);
// The diagnosis button: starts the unit's self-test (`start`) or stops it.
void RequestDiagnosis(bool start, ControllerData& data, ControllerActions& actions);
// The LCD font page's "Read" and the LCD view's "Write": the first block's request.
void RequestLcdRead(ControllerData& data, ControllerActions& actions);
void RequestLcdWrite(ControllerData& data, ControllerActions& actions);

}  // namespace orv
