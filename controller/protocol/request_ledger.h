// Which answers may act. The ACU answers each request with a frame of the request's code; a
// faulty or hostile unit may also send answers nobody asked for. An answer changes state,
// starts a chain, disables the window or shows a box only when its request was sent on this
// connection and not yet answered. The unit's own reports, which the controller never asks
// for, act whenever they come.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "controller/protocol/acu_catalogue.h"
#include "controller/protocol/acu_frame.h"

namespace orv {

// The rule of `code` (see AnswerRule).
inline AnswerRule RuleFor(uint8_t code) {
    return AcuCatalogue(code).answer;
}

// The requests sent on the current connection and not yet answered, one entry per code (a
// request sent again before its answer came is still one request), with the index the last
// one asked for where the code's answer carries it.
class RequestLedger {
  public:
    // A new connection: nothing is outstanding.
    void Clear() { m_Outstanding.reset(); }
    // A request went out on the line.
    void Sent(const PayloadView& request);
    // An answer came: true when it may go on to the dispatcher (see AnswerRule). An asked
    // answer that does takes its request off the ledger.
    bool Admit(const PayloadView& answer);
    bool Outstanding(uint8_t code) const {
        return code <= kLastAcuCode && m_Outstanding.test(code);
    }

  private:
    std::bitset<kLastAcuCode + 1> m_Outstanding;
    std::array<uint8_t, kLastAcuCode + 1> m_Index{};  // AskedForIndex: byte 1 of the request
};

}  // namespace orv
