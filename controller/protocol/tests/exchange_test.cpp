// One exchange at a time: which operator command is refused while which exchange runs, and
// which answers act while which exchange runs.
#include "controller/protocol/exchange.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"

namespace orv {
namespace {

constexpr std::array<Exchange, kExchangeCount> kExchanges = {
    Exchange::None,           Exchange::Handshake, Exchange::UnitUpload, Exchange::OperatorUpload,
    Exchange::FactorySetting, Exchange::LcdRead,   Exchange::LcdWrite,   Exchange::Diagnosis};

struct CommandRow {
    OperatorCommand command;
    const char* name;
    // One character per exchange in the order of kExchanges: 'x' refused, '.' goes on.
    const char* refused;
};

// Columns: None, Handshake, UnitUpload, OperatorUpload, FactorySetting, LcdRead, LcdWrite,
// Diagnosis. A command that starts an exchange goes on only while none runs; one that changes
// data goes on unless the running exchange reads or fills that data (the uploads and the
// handshake the regions and satellites, the LCD exchanges the LCD texts); the diagnosis stop
// goes on with its own exchange.
constexpr CommandRow kTable[] = {
    {OperatorCommand::UpdateDefaultData, "UpdateDefaultData", ".xxxxxxx"},
    {OperatorCommand::LoadDefaultData, "LoadDefaultData", ".xxx...."},
    {OperatorCommand::GetAntennaInformation, "GetAntennaInformation", ".xxxxxxx"},
    {OperatorCommand::TargetChange, "TargetChange", ".xxx...."},
    {OperatorCommand::FactorySetting, "FactorySetting", ".xxxxxxx"},
    {OperatorCommand::DiagnosisStart, "DiagnosisStart", ".xxxxxxx"},
    {OperatorCommand::DiagnosisStop, "DiagnosisStop", ".xxxxxx."},
    {OperatorCommand::LcdRead, "LcdRead", ".xxxxxxx"},
    {OperatorCommand::LcdWrite, "LcdWrite", ".xxxxxxx"},
    {OperatorCommand::LcdFileLoad, "LcdFileLoad", ".....xx."},
    {OperatorCommand::LcdViewAndWrite, "LcdViewAndWrite", ".....xx."},
    {OperatorCommand::LcdViewClose, "LcdViewClose", ".xxxxxxx"},
};
static_assert(std::size(kTable) == kOperatorCommandCount);

TEST(ExchangeRule, CommandsTimesRunningExchanges) {
    for (const CommandRow& row : kTable) {
        for (size_t e = 0; e < kExchanges.size(); ++e) {
            EXPECT_EQ(CommandRefused(row.command, kExchanges[e]), row.refused[e] == 'x')
                << row.name << " while exchange " << e << " runs";
        }
    }
}

// Answers by code: which exchange must run for them to act. 'a' any (not part of an exchange),
// 'n' only while none runs, 'h' while none or the handshake runs, and otherwise the exchange.
struct AnswerRow {
    uint8_t first;
    uint8_t last;
    char acts;
    Exchange own;
};

constexpr AnswerRow kAnswers[] = {
    {CONNECT, SATELLITE_INFO, 'h', Exchange::Handshake},
    {DATA_LOAD_BEGIN, DATA_LOAD_BEGIN, 'n', Exchange::None},
    {DATA_LOAD_REGION, DATA_LOAD_END, 'e', Exchange::UnitUpload},
    {DATA_UPDATE_BEGIN, DATA_UPDATE_END, 'e', Exchange::OperatorUpload},
    {STATUS, SET_DISEQC, 'a', Exchange::None},
    {DIAGNOSIS_START, DIAGNOSIS_START, 'e', Exchange::Diagnosis},
    {DIAGNOSIS_ITEM, DIAGNOSIS_RESULT, 'a', Exchange::None},  // the unit's reports
    {DIAGNOSIS_STOP, DIAGNOSIS_STOP, 'e', Exchange::Diagnosis},
    {MOVE_TO_POSITION, SET_ANTENNA_PARAMETERS, 'a', Exchange::None},
    {FACTORY_SETTING, FACTORY_DONE, 'e', Exchange::FactorySetting},
    {LCD_WRITE_1, LCD_WRITE_5, 'e', Exchange::LcdWrite},
    {LCD_READ_1, LCD_READ_5, 'e', Exchange::LcdRead},
    {0, 0, 'a', Exchange::None},
    {5, 5, 'a', Exchange::None},
    {43, 255, 'a', Exchange::None},
};

TEST(ExchangeRule, AnswersActOnlyWhileTheirExchangeRuns) {
    for (const AnswerRow& row : kAnswers) {
        for (int code = row.first; code <= row.last; ++code) {
            for (Exchange running : kExchanges) {
                bool expected = false;
                switch (row.acts) {
                    case 'a':
                        expected = true;
                        break;
                    case 'n':
                        expected = running == Exchange::None;
                        break;
                    case 'h':
                        expected = running == Exchange::None || running == Exchange::Handshake;
                        break;
                    default:
                        expected = running == row.own;
                        break;
                }
                EXPECT_EQ(AnswerActs(static_cast<uint8_t>(code), running), expected)
                    << "code " << code << " while exchange " << static_cast<int>(running);
            }
        }
    }
}

TEST(ExchangeRule, EndingAnExchangeThatIsNotRunningChangesNothing) {
    ControllerData data;
    data.transfer.exchange = Exchange::LcdWrite;
    EndExchange(data, Exchange::OperatorUpload);
    EXPECT_EQ(data.transfer.exchange, Exchange::LcdWrite);
    EndExchange(data, Exchange::LcdWrite);
    EXPECT_EQ(data.transfer.exchange, Exchange::None);
}

}  // namespace
}  // namespace orv
