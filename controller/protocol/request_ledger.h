// Which answers may act. The ACU answers each request with a frame of the request's code; a
// faulty or hostile unit may also send answers nobody asked for. An answer changes state,
// starts a chain, disables the window or shows a box only when its request was sent on this
// connection and not yet answered. The unit's own reports, which the controller never asks
// for, act whenever they come.
#pragma once

#include <bitset>
#include <cstdint>

#include "controller/protocol/acu_catalogue.h"

namespace orv {

// The rule of `code` (see AnswerRule).
inline AnswerRule RuleFor(uint8_t code) {
    return AcuCatalogue(code).answer;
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
