#include "controller/main/connection.h"

#include "base/format.h"
#include "controller/main/orvanel_dlg.h"
#include "controller/model/controller_data.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/operator_requests.h"
#include "controller/protocol/retransmission.h"
#include "controller/resources/main_dialog.h"

namespace orv {

ConnectionHooks COrvanelDlg::ConnectionSteps() {
    return {
        .onReceive = [this] { OnSerialReceive(0); },
        .onConnected = [this](bool /*again*/) { RunConnectSteps(); },
        .onDisconnected = [this] { OnDisconnected(); },
        .onLinkLost = [this](const std::string& portName) { TellLinkLost(portName); },
        .mayReconnect = nullptr,
    };
}

// A new connection: nothing of an earlier one (a frame cut by a hang-up, a request it never
// answered, a request timer) carries over. The port starts with an empty ring.
void COrvanelDlg::RunConnectSteps() {
    m_Link.Reset();
    StopRequestTimers();
    BeginHandshake(m_Data, *this);
}

// Every request timer stops with the link: a re-send still pending would otherwise reach the
// next unit connected (a setup mode or factory setting confirmed for another unit). What was
// received and not yet handled is dropped, and no request is awaited any more. The exchange under
// way ends with the link, so its progress window no longer holds the main window disabled.
void COrvanelDlg::OnDisconnected() {
    m_Link.EndConnection(m_Connection.Link().Queue());
    m_Data.transfer.exchange = Exchange::None;
    m_Data.connected = false;
    m_Data.busy = false;
    StopRequestTimers();
    m_Data.transfer.factory_running = false;
    m_Monitor.LinkEnded();
    for (ProgressWindow window : {ProgressWindow::Load, ProgressWindow::Update}) {
        if (Progress(window).IsWindowVisible()) {
            CloseProgressWindow(window);
        }
    }
}

void COrvanelDlg::TellLinkLost(const std::string& portName) {
    ShowAntennaIdle();
    ShowBusyCursor();
    m_Prompts.MessageBox(Format(kLinkLostMessage, portName.c_str()), Buttons::Ok, Icon::None);
}

void COrvanelDlg::StopRequestTimers() {
    for (int code = CONNECT; code <= kLastAcuCode; ++code) {
        KillTimer(code);
    }
}

void COrvanelDlg::ShowAntennaIdle() {
    DrawConnectIndicator(ConnectIndicator::Idle);
    DrawStatusIndicators(0);
    DrawGpsLinkLamps(0);
    ShowPagesIdle();
    using namespace main_dlg;
    for (int id : {kTargetName, kTransponderLine, kFrequency, kSymbolRate, kNid, kVerification,
                   kPolarisation, kTone, kDiseqc, kLocalFrequency, kSignal, kReceiver}) {
        SetText(id, "");
    }
}

void COrvanelDlg::OnLinkLost() {
    m_Connection.OnLinkLost();
}

void COrvanelDlg::OnSerialReceive(uint16_t /*tag*/) {
    // The connection took the receive notice before this call; a notification posted before a
    // Disconnect finds nothing to handle.
    if (!m_Data.connected) {
        return;
    }
    m_Link.OnReceive(m_Connection.Link().Queue());
    LoadStartFileWhenConnected();
    ShowBusyCursor();
}

void COrvanelDlg::OnStartTimer() {
    Dialog::KillTimer(kStartTimer);
    m_Connection.DrawIndicator();
    DrawConnectIndicator(ConnectIndicator::Idle);
    DrawStatusIndicators(0);
    m_Connection.StartAutoConnect();
}

void COrvanelDlg::OnTimer(int id) {
    if (id == kStartTimer) {
        OnStartTimer();
    } else if (!m_Connection.OnTimer(id)) {
        OnRequestTimer(id, m_Data, *this);
    }
    if (id != kStartTimer) {  // from the first connect try on
        LoadStartFileWhenConnected();
    }
    ShowBusyCursor();
}

}  // namespace orv
