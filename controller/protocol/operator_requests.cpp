/*
 * Sets the state a command needs in ControllerData and sends its request through SendGuarded with
 * the period of that request's timer. Antenna restart, setup mode and target change kill the
 * STATUS timer first, so the poll does not run on beside the request. From there the answer
 * handlers in the response dispatcher carry the exchange on.
 */
#include "controller/protocol/operator_requests.h"

#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/guarded_send.h"

namespace orv {

void BeginHandshake(ControllerData& data, ControllerActions& actions) {
    data.connected = true;
    data.connect_retry_count = 0;
    data.busy = true;
    data.transfer.exchange = Exchange::Handshake;
    SendGuarded(actions, CONNECT, kConnectPeriodMs);
}

void RequestAntennaRestart(ControllerActions& actions) {
    actions.KillTimer(STATUS);
    SendGuarded(actions, ANTENNA_RESTART, kButtonRequestPeriodMs);
}

void RequestSetupMode(ControllerActions& actions) {
    actions.KillTimer(STATUS);
    SendGuarded(actions, SETUP_MODE, kButtonRequestPeriodMs);
}

void RequestTargetChange(uint8_t index, ControllerData& data, ControllerActions& actions) {
    // Both copies of the index change before the send, because the payload is built from the
    // current data at the moment the request goes out.
    data.selection.target_index = index;
    data.CurrentRegion().target_index = index;
    actions.KillTimer(STATUS);
    SendGuarded(actions, TARGET_CHANGE, kButtonRequestPeriodMs);
}

void RequestDiagnosis(bool start, ControllerData& data, ControllerActions& actions) {
    data.diagnosis_button_state = start ? 0 : 1;
    data.transfer.exchange = Exchange::Diagnosis;
    SendGuarded(actions, start ? DIAGNOSIS_START : DIAGNOSIS_STOP, kButtonRequestPeriodMs);
    actions.DrawStatusIndicators(start ? kDiagnosisAntennaState : kStopSetupAntennaState);
}

void RequestLcdRead(ControllerData& data, ControllerActions& actions) {
    data.busy = true;
    // The exchange is marked only when SendGuarded reports success.
    if (SendGuarded(actions, LCD_READ_1, kLcdReadPeriodMs)) {
        data.transfer.exchange = Exchange::LcdRead;
    }
}

void RequestLcdWrite(ControllerData& data, ControllerActions& actions) {
    data.busy = true;
    if (SendGuarded(actions, LCD_WRITE_1, kLcdWritePeriodMs)) {
        data.transfer.exchange = Exchange::LcdWrite;
    }
}

}  // namespace orv
