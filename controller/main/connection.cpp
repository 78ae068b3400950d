#include "controller/main/connection.h"

#include "controller/main/orvanel_dlg.h"
#include "controller/protocol/acu_codes.h"
#include "controller/protocol/exchange.h"
#include "controller/protocol/guarded_send.h"
#include "controller/protocol/retransmission.h"
#include "controller/resources/main_dialog.h"
#include "platform/format.h"
#include "serial/open_error.h"
#include "serial/serial_port.h"

namespace orv {

// The combo shows each port by its short name, its details in the entry's tooltip. An unchanged
// list is left alone, and a rebuilt one keeps the operator's pick while that port is listed.
int COrvanelDlg::RefreshPortList() {
    std::vector<std::string> names = m_ListPorts();
    const int count = static_cast<int>(names.size());
    if (names == m_PortNames && GetCount(main_dlg::kPortCombo) == count) {
        return count;
    }
    const int selected = GetCurSel(main_dlg::kPortCombo);
    const std::string picked = selected >= 0 ? PortNameAt(selected) : std::string();
    ResetContent(main_dlg::kPortCombo);
    m_PortNames = std::move(names);
    for (int i = 0; i < count; ++i) {
        const std::string& name = m_PortNames[i];
        AddString(main_dlg::kPortCombo, ShortPortName(name));
        SetItemToolTip(main_dlg::kPortCombo, i, PortToolTip(Describe(name)));
        if (name == picked) {
            SetCurSel(main_dlg::kPortCombo, i);
        }
    }
    UpdatePortComboToolTip();
    return count;
}

std::string COrvanelDlg::PortNameAt(int index) const {
    // Before the first list is built the combo holds its template's entries.
    return index >= 0 && index < static_cast<int>(m_PortNames.size())
               ? m_PortNames[index]
               : GetItemText(main_dlg::kPortCombo, index);
}

// A pick of another port ends the wait for a lost device.
void COrvanelDlg::OnPortPicked() {
    const int index = GetCurSel(main_dlg::kPortCombo);
    if (index >= 0 && m_ReturnWatch.OperatorTookOver(PortNameAt(index))) {
        DrawSerialIndicator(m_Data.connected);
    }
    UpdatePortComboToolTip();
}

void COrvanelDlg::UpdatePortComboToolTip() {
    const int selected = GetCurSel(main_dlg::kPortCombo);
    SetToolTip(main_dlg::kPortCombo,
               selected >= 0 ? GetItemToolTip(main_dlg::kPortCombo, selected) : std::string());
}

PortDetails COrvanelDlg::Describe(const std::string& name) const {
    if (m_DescribePort) {
        return m_DescribePort(name);
    }
    PortDetails details;
    details.path = DevicePathFor(name);
    return details;
}

bool COrvanelDlg::TryAutoConnect() {
    if (RefreshPortList() == 0 || m_Data.connected) {
        return false;
    }
    m_SelectedPortName = PortNameAt(0);
    m_SelectedPortIndex = 0;
    if (!m_Port->IsConnected() && !m_Port->Open(m_SelectedPortName, kAcuBaudRate, 0)) {
        return false;
    }
    RunConnectSteps();
    SetCurSel(main_dlg::kPortCombo, 0);
    UpdatePortComboToolTip();
    return true;
}

int COrvanelDlg::OpenSelectedPort() {
    const int index = GetCurSel(main_dlg::kPortCombo);
    if (index < 0) {
        return kNoPortSelected;
    }
    m_SelectedPortName = PortNameAt(index);
    m_SelectedPortIndex = index;
    const bool opened =
        m_Port->Open(m_SelectedPortName, kAcuBaudRate, static_cast<uint16_t>(index));
    return opened ? kPortOpened : kPortNotOpened;
}

void COrvanelDlg::ConnectOrDisconnect() {
    if (m_Data.connected) {
        Disconnect();  // the operator's choice: never undone by a reconnection
        return;
    }
    if (m_ReturnWatch.OperatorTookOver()) {
        DrawSerialIndicator(false);
    }
    switch (OpenSelectedPort()) {
        case kNoPortSelected:
            m_Prompts.MessageBox(kSelectPortMessage, Buttons::Ok, Icon::None);
            break;
        case kPortNotOpened: {
            std::string text = Format(kPortNotConnectedMessage, m_SelectedPortName.c_str());
            if (const std::string reason = OpenErrorReason(m_Port->OpenError()); !reason.empty()) {
                text += "\r\n" + reason;
            }
            m_Prompts.MessageBox(text, Buttons::Ok, Icon::None);
            break;
        }
        default:
            RunConnectSteps();
            break;
    }
}

void COrvanelDlg::RunConnectSteps() {
    m_ReturnWatch.Stop();
    // A new connection: nothing of an earlier one (a frame cut by a hang-up, a request it
    // never answered, a request timer) carries over. The port starts with an empty ring.
    m_Link.Reset();
    StopRequestTimers();
    m_Data.connected = true;
    EnableControl(main_dlg::kPortCombo, false);
    EnableControl(main_dlg::kRefreshButton, false);
    SetText(main_dlg::kConnectButton, "Disconnect");
    DrawSerialIndicator(true);
    m_Data.connect_retry_count = 0;
    m_Data.busy = true;
    m_Data.transfer.exchange = Exchange::Handshake;
    SendGuarded(*this, CONNECT, kConnectPeriodMs);
}

// Every request timer stops with the link: a re-send still pending would otherwise reach the
// next unit connected (a setup mode or factory setting confirmed for another unit). What was
// received and not yet handled is dropped, and no request is awaited any more. The exchange under
// way ends with the link, so its progress window no longer holds the main window disabled.
void COrvanelDlg::Disconnect() {
    m_Port->Close();
    m_Link.EndConnection(m_Port->Queue());
    m_Data.transfer.exchange = Exchange::None;
    m_Data.connected = false;
    EnableControl(main_dlg::kPortCombo, true);
    EnableControl(main_dlg::kRefreshButton, true);
    SetText(main_dlg::kConnectButton, "Connect");
    DrawSerialIndicator(false);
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

void COrvanelDlg::StopRequestTimers() {
    for (int code = CONNECT; code <= kLastAcuCode; ++code) {
        KillTimer(code);
    }
}

void COrvanelDlg::ShowAntennaIdle() {
    DrawConnectIndicator(0);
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
    // Reported once per lost link; a report for a port already closed by the operator is old
    // news.
    if (!m_Data.connected) {
        return;
    }
    m_ReturnWatch.Await(m_SelectedPortName);
    Disconnect();
    ShowAntennaIdle();
    ShowBusyCursor();
    m_Prompts.MessageBox(Format(kLinkLostMessage, m_SelectedPortName.c_str()), Buttons::Ok,
                         Icon::None);
}

void COrvanelDlg::OnReconnectTimer() {
    const int index = m_ReturnWatch.TryReopen(
        [this]() -> const std::vector<std::string>& {
            RefreshPortList();
            return m_PortNames;
        },
        [this](int i) {
            return m_Port->Open(m_PortNames[i], kAcuBaudRate, static_cast<uint16_t>(i));
        });
    if (index < 0) {
        return;
    }
    m_SelectedPortName = m_PortNames[index];
    m_SelectedPortIndex = index;
    RunConnectSteps();
    m_ReturnWatch.MarkReconnected();
    DrawSerialIndicator(true);
    SetCurSel(main_dlg::kPortCombo, index);
    UpdatePortComboToolTip();
}

void COrvanelDlg::OnPortMessage(const std::string& text) {
    m_Prompts.MessageBox(text, Buttons::Ok, Icon::None);
}

void COrvanelDlg::OnSerialReceive(uint16_t /*tag*/) {
    m_ReceiveNotice.Take();  // before the ring's count: later arrivals are handed over anew
    // A notification posted before a Disconnect finds nothing to handle.
    if (!m_Data.connected) {
        return;
    }
    m_Link.OnReceive(m_Port->Queue());
    LoadStartFileWhenConnected();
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
    } else if (id == kReconnectTimer) {
        OnReconnectTimer();
    } else {
        OnRequestTimer(id, m_Data, *this);
    }
    if (id != kStartTimer) {  // from the first connect try on
        LoadStartFileWhenConnected();
    }
    ShowBusyCursor();
}

PortEvents COrvanelDlg::MakePortEvents() {
    return {
        .onReceive =
            [this](uint16_t tag) {
                if (m_ReceiveNotice.Raise()) {
                    Post([this, tag] { OnSerialReceive(tag); });
                }
            },
        .onMessage =
            [this](const std::string& text) { Post([this, text] { OnPortMessage(text); }); },
        .onLinkLost = [this] { Post([this] { OnLinkLost(); }); },
    };
}

}  // namespace orv
