#include "controller/protocol/retransmission.h"

#include <array>

#include "controller/protocol/acu_codes.h"

namespace orv {

namespace {

enum class ExpiryPolicy {
    None,            // no request has this timer
    Resend,          // send the request again, without limit
    EndWait,         // stop the timer: the exchange ends there
    EndWaitNotBusy,  // as EndWait, and the wait cursor goes
    EndUpload,       // a default-data upload stops: window usable again, operator told once
    EndFactory,      // as EndUpload, for the factory setting's load progress window
    RetryConnect,    // re-send CONNECT up to the retry limit, then give up
};

constexpr std::array<ExpiryPolicy, kLastAcuCode + 1> BuildPolicies() {
    std::array<ExpiryPolicy, kLastAcuCode + 1> policies{};
    auto set = [&](int first, int last, ExpiryPolicy policy) {
        for (int id = first; id <= last; ++id) {
            policies[id] = policy;
        }
    };
    set(CONNECT, CONNECT, ExpiryPolicy::RetryConnect);
    set(ANTENNA_INFO, SATELLITE_INFO, ExpiryPolicy::EndWaitNotBusy);
    set(DATA_LOAD_REGION, DATA_UPDATE_END, ExpiryPolicy::EndUpload);
    set(STATUS, DIAGNOSIS_START, ExpiryPolicy::Resend);
    set(DIAGNOSIS_STOP, FACTORY_SETTING, ExpiryPolicy::Resend);
    set(FACTORY_PROGRESS, FACTORY_PROGRESS, ExpiryPolicy::EndFactory);
    set(LCD_WRITE_1, LCD_READ_5, ExpiryPolicy::Resend);
    return policies;
}

constexpr std::array<ExpiryPolicy, kLastAcuCode + 1> kPolicies = BuildPolicies();

void RetryConnect(ControllerData& data, ControllerActions& actions) {
    if (data.connect_retry_count >= kConnectRetryLimit) {
        actions.KillTimer(CONNECT);
        actions.DrawConnectIndicator(ConnectIndicator::Alert);  // the ACU does not answer
        data.busy = false;
        return;
    }
    ++data.connect_retry_count;
    actions.SendCommand(CONNECT);
}

// Nothing is re-sent: the window is usable again and the operator is told once.
void EndTransfer(int id, ProgressWindow window, ControllerData& data, ControllerActions& actions) {
    actions.KillTimer(id);
    data.busy = false;
    actions.CloseProgressWindow(window);
    actions.ShowMessage(kUploadStoppedMessage, MessageStyle::Exclamation);
}

}  // namespace

void OnRequestTimer(int id, ControllerData& data, ControllerActions& actions) {
    if (id < 0 || id > kLastAcuCode) {
        return;
    }
    switch (kPolicies[id]) {
        case ExpiryPolicy::None:
            break;
        case ExpiryPolicy::Resend:
            actions.SendCommand(static_cast<uint8_t>(id));
            break;
        case ExpiryPolicy::EndWait:
            actions.KillTimer(id);
            break;
        case ExpiryPolicy::EndWaitNotBusy:
            actions.KillTimer(id);
            data.busy = false;
            break;
        case ExpiryPolicy::EndUpload:
            EndTransfer(id, ProgressWindow::Update, data, actions);
            break;
        case ExpiryPolicy::EndFactory:
            data.transfer.factory_running = false;
            EndTransfer(id, ProgressWindow::Load, data, actions);
            break;
        case ExpiryPolicy::RetryConnect:
            RetryConnect(data, actions);
            break;
    }
}

}  // namespace orv
