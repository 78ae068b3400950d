// What the headless controller prints of the unit: the antenna information with the region and
// its satellites, one STATUS, the diagnosis items. Each as text lines for a person and as one
// JSON object for a script, with the same fields.
#pragma once

#include <string>
#include <string_view>

#include "controller/headless/headless_command.h"
#include "controller/model/controller_data_fwd.h"

namespace orv {

struct UnitReport {
    std::string text;  // lines, each ending in a newline
    std::string json;  // one object, without a line end
};

// After the start-up handshake.
UnitReport InfoReport(const ControllerData& data);
// After a STATUS answer: one line.
UnitReport StatusReport(const ControllerData& data);
// After the diagnosis run: one line per item.
UnitReport DiagnosisReport(const ControllerData& data);
// After the answer to restart, setup-mode or target: what the unit was asked (for target the
// satellite `request` names, which a STATUS answer sent before the change does not show yet),
// and for setup-mode the state and position it answered with.
UnitReport CommandReport(const HeadlessRequest& request, const ControllerData& data);
// After an LCD read or write: the file and the fourteen texts.
UnitReport LcdReport(const HeadlessRequest& request, const ControllerData& data);
// No item failed and none is still under test (an item the unit never tested does not fail).
bool DiagnosisPassed(const ControllerData& data);

// `text` (UTF-8, lines ended by newlines) as it may go to a terminal: every other control
// character (C0, DEL, C1), which a unit's text field may hold, becomes '?', so that none acts
// on the operator's terminal.
std::string TerminalText(std::string_view text);

// The name of the status lamp that `antenna_state` lights, "" for a state that lights none.
std::string AntennaStateName(int antennaState);

}  // namespace orv
