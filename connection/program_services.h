// What both programs' main windows take from the system: the real serial ports, and the window
// menu commands that save the traffic log and mark it, and the one that adds a network port.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "connection/port_connection.h"
#include "platform/dialog.h"
#include "platform/prompts.h"
#include "serial/traffic_recorder.h"

namespace orv {

// The serial ports of this machine, their details and device identities.
PortServices SystemPorts();

// "Save Traffic Log..." in `window`'s window menu: writes `recorder`'s history to a file picked
// through `prompts`. Nothing without a recorder.
void AddSaveTrafficLogCommand(Dialog& window, Prompts& prompts, TrafficRecorder* recorder);

// Asks the operator for a note; nothing when the operator cancelled.
using NoteQuestion = std::function<std::optional<std::string>()>;

// "Mark Traffic Log..." in `window`'s window menu: asks for a one-line note (`askNote`; by
// default the MarkNoteDialog over `window`) and writes it into `recorder`'s log as a mark.
// Nothing without a recorder.
void AddMarkTrafficLogCommand(Dialog& window, TrafficRecorder* recorder, NoteQuestion askNote = {});

// Asks the operator for a network port; its name, nothing when the operator cancelled.
using NetworkPortQuestion = std::function<std::optional<std::string>()>;

// "Network Port..." in `window`'s window menu: asks for a network port (`askPort`; by default the
// NetworkPortDialog over `window`) and adds it to `connection`'s port list.
void AddNetworkPortCommand(Dialog& window, PortConnection& connection,
                           NetworkPortQuestion askPort = {});

}  // namespace orv
