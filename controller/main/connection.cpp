#include "controller/main/connection.h"

#include "controller/main/orvanel_dlg.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/guarded_send.h"
#include "controller/protocol/retransmission.h"
#include "controller/resources/main_dialog.h"
#include "platform/format.h"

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
// answered) carries over. The port starts with an empty ring.
void COrvanelDlg::RunConnectSteps() {
    m_Link.Reset();
    m_Data.connected = true;
    m_Data.connect_retry_count = 0;
    m_Data.busy = true;
    SendGuarded(*this, CONNECT, kConnectPeriodMs);
}

// Every request timer stops with the link: a re-send still pending would otherwise reach the
// next unit connected (a setup mode or factory setting confirmed for another unit). An upload or
// factory setting under way ends with it, so its progress window no longer holds the main window
// disabled.
void COrvanelDlg::OnDisconnected() {
    m_Data.connected = false;
    m_Data.busy = false;
    for (int code = CONNECT; code <= kLastAcuCode; ++code) {
        KillTimer(code);
    }
    m_Data.transfer.factory_running = false;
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

void COrvanelDlg::ShowAntennaIdle() {
    DrawConnectIndicator(ConnectIndicator::Idle);
    DrawStatusIndicators(0);
    DrawGpsLinkLamps(0);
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
