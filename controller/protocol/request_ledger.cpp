/*
 * Sent marks a request's code as outstanding; Admit lets its answer through once and clears the
 * mark, so a repeated answer is dropped until the request goes out again.
 */
#include "controller/protocol/request_ledger.h"

namespace orv {

void RequestLedger::Sent(const PayloadView& request) {
    const uint8_t code = request.Code();
    switch (RuleFor(code)) {
        case AnswerRule::Unknown:
        case AnswerRule::Report:
            return;
        case AnswerRule::AskedForIndex:
            m_Index[code] = request.At(1);
            break;
        case AnswerRule::Asked:
            break;
    }
    m_Outstanding.set(code);
}

bool RequestLedger::Admit(const PayloadView& answer) {
    const uint8_t code = answer.Code();
    switch (RuleFor(code)) {
        case AnswerRule::Unknown:
        case AnswerRule::Report:
            return true;
        case AnswerRule::AskedForIndex:
            // Compared before the mark is cleared: an answer for index 2 while 3 is asked for is
            // dropped, and 3 stays outstanding.
            if (answer.At(1) != m_Index[code]) {
                return false;
            }
            break;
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
