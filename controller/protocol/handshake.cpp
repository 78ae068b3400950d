#include "controller/protocol/handshake.h"

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/guarded_send.h"
#include "controller/protocol/refresh.h"

namespace orv {

void SendHandshakeStep(uint8_t code, int periodMs, ControllerData& data,
                       ControllerActions& actions) {
    data.transfer.exchange = Exchange::Handshake;
    data.transfer.handshake_resends = 0;
    SendGuarded(actions, code, periodMs);
}

void FinishHandshake(ControllerData& data, ControllerActions& actions) {
    data.busy = false;
    EndExchange(data, Exchange::Handshake);
    RefreshAfterDownload(data, actions);
    SendGuarded(actions, STATUS, kStatusPollPeriodMs);
}

namespace {

bool InStartupHandshake(const TransferState& t) {
    return t.exchange == Exchange::Handshake && t.startup_handshake;
}

}  // namespace

void EndHandshakeIncomplete(ControllerData& data, ControllerActions& actions) {
    if (!InStartupHandshake(data.transfer)) {
        // "Get Antenna Information", or a step that a late answer resumed after the handshake
        // had ended: the poll runs already.
        data.busy = false;
        EndExchange(data, Exchange::Handshake);
        return;
    }
    FinishHandshake(data, actions);
    actions.ShowMessage(kHandshakeIncompleteMessage, MessageStyle::Exclamation);
}

void OnHandshakeStepExpired(uint8_t code, ControllerData& data, ControllerActions& actions) {
    TransferState& t = data.transfer;
    if (InStartupHandshake(t) && t.handshake_resends < kHandshakeResendLimit) {
        // The timer goes on at its period: it guards the re-sent request.
        ++t.handshake_resends;
        actions.SendCommand(code);
        return;
    }
    actions.KillTimer(code);
    EndHandshakeIncomplete(data, actions);
}

}  // namespace orv
