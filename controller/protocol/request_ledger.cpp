/*
 * Keeps one bit per asked code: Sent sets it and Admit clears it while letting the answer through,
 * so a second answer to one request is refused.
 */
#include "controller/protocol/request_ledger.h"

namespace orv {

void RequestLedger::Sent(uint8_t code) {
    if (RuleFor(code) == AnswerRule::Asked) {
        m_Outstanding.set(code);
    }
}

bool RequestLedger::Admit(uint8_t code) {
    switch (RuleFor(code)) {
        case AnswerRule::Unknown:
        case AnswerRule::Report:
            return true;
        case AnswerRule::Asked:
            break;
    }
    if (!m_Outstanding.test(code)) {
        return false;
    }
    m_Outstanding.reset(code);
    return true;
}

}  // namespace orv
