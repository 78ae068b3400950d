// Which answers may act. The ACU answers each request with a frame of the request's code; a
// faulty or hostile unit may also send answers nobody asked for. An answer changes state,
// starts a chain, disables the window or shows a box only when its request was sent on this
// connection and not yet answered. The unit's own reports, which the controller never asks
// for, act whenever they come.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "controller/protocol/acu_codes.h"

namespace orv {

enum class AnswerRule : uint8_t {
    Unknown,  // no such code (0, 5, above 42): not the ledger's to refuse; the dispatcher
              // ignores it
    Report,   // the unit's own report or the poll's answer: acts whenever it comes
    Asked,    // acts only as the answer to its own request, sent on this connection and not yet
              // answered; one request, one answer (the first that comes, also after the
              // request's timer stopped waiting: a late answer still counts here, and acts
              // when its exchange still runs, see exchange.h)
};

// The rule of every code, by code.
inline constexpr std::array<AnswerRule, kLastAcuCode + 1> kAnswerRules = [] {
    using enum AnswerRule;
    return std::array<AnswerRule, kLastAcuCode + 1>{
        Unknown,  //  0  (no code)
        Asked,    //  1  CONNECT: chains ANTENNA_INFO
        Asked,    //  2  ANTENNA_INFO: stores, chains REGION_INFO
        Asked,    //  3  REGION_INFO: stores, chains SATELLITE_INFO
        Asked,    //  4  SATELLITE_INFO: stores, chains the next or the refresh and the poll
        Unknown,  //  5  (no code)
        Report,   //  6  DATA_LOAD_BEGIN: the unit starts upload A by itself
        Asked,    //  7  DATA_LOAD_REGION
        Asked,    //  8  DATA_LOAD_SATELLITE
        Asked,    //  9  DATA_LOAD_END: closes the progress window, reconnects
        Asked,    // 10  DATA_UPDATE_BEGIN
        Asked,    // 11  DATA_UPDATE_REGION
        Asked,    // 12  DATA_UPDATE_SATELLITE
        Asked,    // 13  DATA_UPDATE_END: closes the progress window
        Report,   // 14  STATUS: the poll's answer, stores and redraws only
        Asked,    // 15  ANTENNA_RESTART: restarts the poll
        Asked,    // 16  SETUP_MODE
        Asked,    // 17  TARGET_CHANGE: restarts the poll
        Asked,    // 18  EDIT_SATELLITE: message box
        Asked,    // 19  SET_LOCAL_FREQUENCY: message box
        Asked,    // 20  SET_DISEQC: message box
        Asked,    // 21  DIAGNOSIS_START: clears the diagnosis word
        Report,   // 22  DIAGNOSIS_ITEM: the unit reports an item under test (11: sends the stop)
        Report,   // 23  DIAGNOSIS_RESULT: the unit reports an item's result
        Asked,    // 24  DIAGNOSIS_STOP: resets the diagnosis button
        Asked,    // 25  MOVE_TO_POSITION
        Asked,    // 26  MOVE_AZ
        Asked,    // 27  MOVE_EL
        Asked,    // 28  MOVE_SKEW
        Asked,    // 29  SET_ANTENNA_PARAMETERS: message box
        Asked,    // 30  FACTORY_SETTING: shows the progress window, disables the main window
        Report,   // 31  FACTORY_PROGRESS: the unit reports its progress
        Report,   // 32  FACTORY_DONE: the unit reports the end; closes the progress window
        Asked,    // 33  LCD_WRITE_1: chains LCD_WRITE_2
        Asked,    // 34  LCD_WRITE_2
        Asked,    // 35  LCD_WRITE_3
        Asked,    // 36  LCD_WRITE_4
        Asked,    // 37  LCD_WRITE_5: message box
        Asked,    // 38  LCD_READ_1: chains LCD_READ_2
        Asked,    // 39  LCD_READ_2
        Asked,    // 40  LCD_READ_3
        Asked,    // 41  LCD_READ_4
        Asked,    // 42  LCD_READ_5: message box
    };
}();

inline AnswerRule RuleFor(uint8_t code) {
    return code <= kLastAcuCode ? kAnswerRules[code] : AnswerRule::Unknown;
}

// The requests sent on the current connection and not yet answered, one entry per code (a
// request sent again before its answer came is still one request).
class RequestLedger {
  public:
    // A new connection: nothing is outstanding.
    void Clear() { m_Outstanding.reset(); }
    // A request with `code` went out on the line.
    void Sent(uint8_t code);
    // An answer with `code` came: true when it may go on to the dispatcher (see AnswerRule).
    // An asked answer that does takes its request off the ledger.
    bool Admit(uint8_t code);
    bool Outstanding(uint8_t code) const {
        return code <= kLastAcuCode && m_Outstanding.test(code);
    }

  private:
    std::bitset<kLastAcuCode + 1> m_Outstanding;
};

}  // namespace orv
