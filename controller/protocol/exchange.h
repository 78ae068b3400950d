// One exchange with the unit at a time (see Exchange). An exchange runs from its first request
// to its last answer, or until it ends early (an answer that never came, a lost link). Its
// answers act only while it runs: a late answer of an ended exchange changes nothing and sends
// nothing. While one runs, an operator's command that would start another one, or change the
// data the running one reads or fills, is refused with one message box and sends nothing.
#pragma once

#include <cstdint>

#include "controller/model/controller_data_fwd.h"
#include "platform/prompts.h"

namespace orv {

// The operator's commands that the refusal rule covers.
enum class OperatorCommand : uint8_t {
    UpdateDefaultData,      // "Update Default Data", "Update Factory Data"
    LoadDefaultData,        // "   Load   Default Data", "Load Factory Data"
    GetAntennaInformation,  // starts the handshake at ANTENNA_INFO
    TargetChange,           // writes the current region's target into the region table
    FactorySetting,
    DiagnosisStart,   // the diagnosis button while it reads "Diagnosis Start"
    DiagnosisStop,    // the diagnosis button while it reads "Diagnosis Stop"
    LcdRead,          // the LCD font page's "Read"
    LcdWrite,         // the LCD view's "Write"
    LcdFileLoad,      // "Font Load": a .lcd file into the LCD texts
    LcdViewAndWrite,  // "View ＆ Write": the font page's edits into the LCD texts
    LcdViewClose,     // the LCD view's "Close": changes the current page
};
constexpr int kOperatorCommandCount = 12;

constexpr const char* kExchangeRunningMessage =
    " Data transfer in progress !!! \r\n Try again after it has finished. ";

// The exchange whose answer carries `code`; None for the poll's answer, the answers to single
// requests and the unit's diagnosis reports.
Exchange ExchangeOfAnswer(uint8_t code);

// Whether an answer with `code` acts while `running` runs: an exchange's answers act while it
// runs; DATA_LOAD_BEGIN starts the unit's upload only while no exchange runs; a handshake
// answer that comes after its wait ended resumes the handshake while no other exchange runs.
bool AnswerActs(uint8_t code, Exchange running);

// Whether `command` is refused while `running` runs.
bool CommandRefused(OperatorCommand command, Exchange running);

// True when `command` may go on; otherwise tells the operator once (exclamation box).
bool PassesExchangeGuard(const ControllerData& data, OperatorCommand command, Prompts& prompts);

// The exchange `ended` is over, when it is the one running.
void EndExchange(ControllerData& data, Exchange ended);

}  // namespace orv
