/*
 * Looks up the expiry policy of the timer's code and either sends the request again, leaving the
 * timer running, or gives up. Giving up kills the timer, releases busy, ends the exchange and
 * shows the operator that the unit is silent.
 */
#include "controller/protocol/retransmission.h"

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_catalogue.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/handshake.h"

namespace orv {

namespace {

void RetryConnect(ControllerData& data, ControllerActions& actions) {
    // With a limit of 5 and a count starting at 0, the first five expiries each send CONNECT again
    // and the sixth gives up.
    if (data.connect_retry_count >= kConnectRetryLimit) {
        actions.KillTimer(CONNECT);
        actions.DrawConnectIndicator(ConnectIndicator::Alert);  // the ACU does not answer
        data.busy = false;
        EndExchange(data, Exchange::Handshake);
        return;
    }
    ++data.connect_retry_count;
    actions.SendCommand(CONNECT);
}

// Nothing is re-sent: the window is usable again and the operator is told once.
void EndTransfer(int id, ProgressWindow window, ControllerData& data, ControllerActions& actions) {
    actions.KillTimer(id);
    data.busy = false;
    EndExchange(data, ExchangeOfAnswer(static_cast<uint8_t>(id)));
    actions.CloseProgressWindow(window);
    actions.ShowMessage(kUploadStoppedMessage, MessageStyle::Exclamation);
}

}  // namespace

void OnRequestTimer(int id, ControllerData& data, ControllerActions& actions) {
    // Tested before the cast to uint8_t, which would turn an id of 257 into 1, the timer of
    // CONNECT.
    if (id < 0 || id > kLastAcuCode) {
        return;
    }
    switch (AcuCatalogue(static_cast<uint8_t>(id)).expiry) {
        case ExpiryPolicy::None:
            break;
        case ExpiryPolicy::Resend:
            actions.SendCommand(static_cast<uint8_t>(id));
            break;
        case ExpiryPolicy::HandshakeResend:
            OnHandshakeStepExpired(static_cast<uint8_t>(id), data, actions);
            break;
        case ExpiryPolicy::EndUpload:
            EndTransfer(id, ProgressWindow::Update, data, actions);
            break;
        case ExpiryPolicy::EndFactory:
            // Cleared so that a late progress report cannot start the wait again.
            data.transfer.factory_running = false;
            EndTransfer(id, ProgressWindow::Load, data, actions);
            break;
        case ExpiryPolicy::RetryConnect:
            RetryConnect(data, actions);
            break;
    }
}

}  // namespace orv
