#include "controller/protocol/exchange.h"

#include <array>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_catalogue.h"

namespace orv {

namespace {

// What a command needs of the exchange under way to go on.
enum class CommandKind : uint8_t {
    Idle,       // no exchange may run: it starts one, or changes the current page
    Continues,  // its own exchange, or none, may run (it goes on with that exchange)
    Changes,    // no exchange that reads or fills the data it changes may run
};

// The data an exchange reads or fills, and a command changes.
enum DataSet : uint8_t {
    kNoData = 0,
    kRegionData = 1,  // region table, satellite library, default-data set, target selection
    kLcdTexts = 2,
};

struct CommandRule {
    CommandKind kind;
    Exchange own = Exchange::None;  // Continues: its exchange
    uint8_t changes = kNoData;      // Changes: its data
};

constexpr std::array<uint8_t, kExchangeCount> kExchangeData = {
    kNoData,      // None
    kRegionData,  // Handshake fills the current region and its satellites
    kRegionData,  // UnitUpload reads the regions and satellites it sends
    kRegionData,  // OperatorUpload likewise
    kNoData,      // FactorySetting
    kLcdTexts,    // LcdRead fills the texts
    kLcdTexts,    // LcdWrite reads the texts it sends
    kNoData,      // Diagnosis
};

constexpr std::array<CommandRule, kOperatorCommandCount> kCommandRules = {{
    {CommandKind::Idle},                                  // UpdateDefaultData
    {CommandKind::Changes, Exchange::None, kRegionData},  // LoadDefaultData
    {CommandKind::Idle},                                  // GetAntennaInformation
    {CommandKind::Changes, Exchange::None, kRegionData},  // TargetChange
    {CommandKind::Idle},                                  // FactorySetting
    {CommandKind::Idle},                                  // DiagnosisStart
    {CommandKind::Continues, Exchange::Diagnosis},        // DiagnosisStop
    {CommandKind::Idle},                                  // LcdRead
    {CommandKind::Idle},                                  // LcdWrite
    {CommandKind::Changes, Exchange::None, kLcdTexts},    // LcdFileLoad
    {CommandKind::Changes, Exchange::None, kLcdTexts},    // LcdViewAndWrite
    {CommandKind::Idle},                                  // LcdViewClose
}};

}  // namespace

Exchange ExchangeOfAnswer(uint8_t code) {
    return AcuCatalogue(code).exchange;
}

bool AnswerActs(uint8_t code, Exchange running) {
    const Exchange own = ExchangeOfAnswer(code);
    if (own == Exchange::None) {
        return true;
    }
    if (code == DATA_LOAD_BEGIN) {
        return running == Exchange::None;
    }
    if (own == Exchange::Handshake && running == Exchange::None) {
        return true;
    }
    return running == own;
}

bool CommandRefused(OperatorCommand command, Exchange running) {
    if (running == Exchange::None) {
        return false;
    }
    const CommandRule& rule = kCommandRules[static_cast<size_t>(command)];
    switch (rule.kind) {
        case CommandKind::Idle:
            return true;
        case CommandKind::Continues:
            return running != rule.own;
        case CommandKind::Changes:
            return (kExchangeData[static_cast<size_t>(running)] & rule.changes) != 0;
    }
    return true;
}

bool PassesExchangeGuard(const ControllerData& data, OperatorCommand command, Prompts& prompts) {
    if (!CommandRefused(command, data.transfer.exchange)) {
        return true;
    }
    prompts.MessageBox(kExchangeRunningMessage, Buttons::Ok, Icon::Exclamation);
    return false;
}

void EndExchange(ControllerData& data, Exchange ended) {
    if (data.transfer.exchange == ended) {
        data.transfer.exchange = Exchange::None;
    }
}

}  // namespace orv
