#include "controller/main/connection.h"

#include "controller/main/orvanel_dlg.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/guarded_send.h"
#include "controller/protocol/retransmission.h"
#include "controller/resources/main_dialog.h"
#include "platform/format.h"

namespace orv {

int COrvanelDlg::RefreshPortList() {
    ResetContent(main_dlg::kPortCombo);
    for (const std::string& name : m_ListPorts()) {
        AddString(main_dlg::kPortCombo, name);
    }
    return GetCount(main_dlg::kPortCombo);
}

bool COrvanelDlg::TryAutoConnect() {
    if (RefreshPortList() == 0 || m_Data.connected) {
        return false;
    }
    m_SelectedPortName = GetItemText(main_dlg::kPortCombo, 0);
    m_SelectedPortIndex = 0;
    if (!m_Port->IsConnected() && !m_Port->Open(m_SelectedPortName, kAcuBaudRate, 0)) {
        return false;
    }
    RunConnectSteps();
    SetCurSel(main_dlg::kPortCombo, 0);
    return true;
}

int COrvanelDlg::OpenSelectedPort() {
    const int index = GetCurSel(main_dlg::kPortCombo);
    if (index < 0) {
        return kNoPortSelected;
    }
    m_SelectedPortName = GetItemText(main_dlg::kPortCombo, index);
    m_SelectedPortIndex = index;
    const bool opened =
        m_Port->Open(m_SelectedPortName, kAcuBaudRate, static_cast<uint16_t>(index));
    return opened ? kPortOpened : kPortNotOpened;
}

void COrvanelDlg::ConnectOrDisconnect() {
    if (m_Data.connected) {
        Disconnect();
        return;
    }
    switch (OpenSelectedPort()) {
        case kNoPortSelected:
            m_Prompts.MessageBox(kSelectPortMessage, Buttons::Ok, Icon::None);
            break;
        case kPortNotOpened:
            m_Prompts.MessageBox(Format(kPortNotConnectedMessage, m_SelectedPortName.c_str()),
                                 Buttons::Ok, Icon::None);
            break;
        default:
            RunConnectSteps();
            break;
    }
}

void COrvanelDlg::RunConnectSteps() {
    // A new connection: nothing of an earlier one (a frame cut by a hang-up, a request it
    // never answered) carries over. The port starts with an empty ring.
    m_Link.Reset();
    m_Data.connected = true;
    EnableControl(main_dlg::kPortCombo, false);
    EnableControl(main_dlg::kRefreshButton, false);
    SetText(main_dlg::kConnectButton, "Disconnect");
    DrawSerialIndicator(true);
    m_Data.connect_retry_count = 0;
    m_Data.busy = true;
    SendGuarded(*this, CONNECT, kConnectPeriodMs);
}

// Other timers keep running: their re-sends go nowhere while the port is closed, and they
// guard their exchange again after the next connect.
void COrvanelDlg::Disconnect() {
    m_Port->Close();
    m_Data.connected = false;
    EnableControl(main_dlg::kPortCombo, true);
    EnableControl(main_dlg::kRefreshButton, true);
    SetText(main_dlg::kConnectButton, "Connect");
    DrawSerialIndicator(false);
    m_Data.busy = false;
    KillTimer(CONNECT);
}

void COrvanelDlg::OnLinkLost() {
    // Reported once per lost link; a report for a port already closed by the operator is old
    // news.
    if (!m_Data.connected) {
        return;
    }
    Disconnect();
    ShowBusyCursor();
    m_Prompts.MessageBox(Format(kLinkLostMessage, m_SelectedPortName.c_str()), Buttons::Ok,
                         Icon::None);
}

void COrvanelDlg::OnPortMessage(const std::string& text) {
    m_Prompts.MessageBox(text, Buttons::Ok, Icon::None);
}

void COrvanelDlg::OnSerialReceive(uint16_t /*tag*/) {
    m_Link.OnReceive(m_Port->Queue());
    ShowBusyCursor();
}

void COrvanelDlg::OnStartTimer() {
    Dialog::KillTimer(kStartTimer);
    DrawSerialIndicator(false);
    DrawConnectIndicator(0);
    DrawStatusIndicators(0);
    Dialog::SetTimer(kAutoConnectTimer, kAutoConnectFirstPeriodMs);
}

void COrvanelDlg::OnAutoConnectTimer() {
    if (TryAutoConnect()) {
        Dialog::KillTimer(kAutoConnectTimer);
    } else {
        Dialog::SetTimer(kAutoConnectTimer, kAutoConnectRetryPeriodMs);
    }
}

void COrvanelDlg::OnTimer(int id) {
    if (id == kStartTimer) {
        OnStartTimer();
    } else if (id == kAutoConnectTimer) {
        OnAutoConnectTimer();
    } else {
        OnRequestTimer(id, m_Data, *this);
    }
    ShowBusyCursor();
}

PortEvents COrvanelDlg::MakePortEvents() {
    return {
        .onReceive = [this](uint16_t tag) { Post([this, tag] { OnSerialReceive(tag); }); },
        .onMessage =
            [this](const std::string& text) { Post([this, text] { OnPortMessage(text); }); },
        .onLinkLost = [this] { Post([this] { OnLinkLost(); }); },
    };
}

}  // namespace orv
