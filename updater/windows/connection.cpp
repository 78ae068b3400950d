#include "updater/windows/connection.h"

#include <array>

#include "platform/format.h"
#include "updater/resources/main_dialog.h"
#include "updater/windows/tembrik_dlg.h"

namespace orv {

int CTembrikDlg::RefreshPortList() {
    ResetContent(tembrik_dlg::kPortCombo);
    for (const std::string& name : m_ListPorts()) {
        AddString(tembrik_dlg::kPortCombo, name);
    }
    return GetCount(tembrik_dlg::kPortCombo);
}

// The list is refilled at every attempt, also while a port is open, which drops the operator's
// selection; the attempt then fails on the open port.
bool CTembrikDlg::TryAutoConnect() {
    if (RefreshPortList() == 0 || m_PortOpen) {
        return false;
    }
    m_PortName = GetItemText(tembrik_dlg::kPortCombo, 0);
    m_PortIndex = 0;
    if (m_Comm.IsConnected() || m_Comm.Open(m_PortName, kUnitBaudRate, 0) != 1) {
        return false;
    }
    SetCurSel(tembrik_dlg::kPortCombo, 0);
    MarkConnected(true);
    return true;
}

void CTembrikDlg::ConnectOrDisconnect() {
    if (m_PortOpen) {
        Disconnect();
        return;
    }
    const int index = GetCurSel(tembrik_dlg::kPortCombo);
    if (index < 0 || m_Comm.IsConnected()) {
        m_Prompts.MessageBox(kSelectPortMessage, Buttons::Ok, Icon::None);
        return;
    }
    m_PortName = GetItemText(tembrik_dlg::kPortCombo, index);
    m_PortIndex = index;
    if (m_Comm.Open(m_PortName, kUnitBaudRate, static_cast<uint16_t>(index)) != 1) {
        m_Prompts.MessageBox(Format(kPortNotConnectedMessage, m_PortName.c_str()), Buttons::Ok,
                             Icon::None);
        return;
    }
    MarkConnected(true);
}

// Neither starts nor stops the automatic attempts.
void CTembrikDlg::Disconnect() {
    m_Comm.Close();
    MarkConnected(false);
}

void CTembrikDlg::MarkConnected(bool connected) {
    m_PortOpen = connected;
    EnableControl(tembrik_dlg::kPortCombo, !connected);
    EnableControl(tembrik_dlg::kRefreshButton, !connected);
    SetText(tembrik_dlg::kConnectButton, connected ? "Disconnect" : "Connect");
    DrawConnectionIndicator(connected);
    m_IndicatorConnected = connected;
}

void CTembrikDlg::OnAutoConnectTimer() {
    if (TryAutoConnect()) {
        Dialog::KillTimer(kAutoConnectTimer);
    } else {
        Dialog::SetTimer(kAutoConnectTimer, kAutoConnectRetryPeriodMs);
    }
}

void CTembrikDlg::OnLinkLost() {
    // Reported once per lost link; a report for a port already closed by the operator is old
    // news.
    if (!m_PortOpen) {
        return;
    }
    Disconnect();
    AppendLog(Format(kLinkLostLog, m_PortName.c_str()));
}

void CTembrikDlg::OnPortMessage(const std::string& text) {
    m_Prompts.MessageBox(text, Buttons::Ok, Icon::None);
}

void CTembrikDlg::OnSerialReceive(uint16_t /*tag*/) {
    // What is in the ring now, in order; bytes that arrive meanwhile come with the next
    // notification.
    std::array<uint8_t, ReceiveQueue::kSize> bytes;
    size_t count = 0;
    for (int32_t n = m_Comm.m_QueueRead.Count(); n > 0 && m_Comm.m_QueueRead.Pop(bytes[count]);
         --n) {
        ++count;
    }
    m_Sequence.OnBytes(bytes.data(), count);
}

SerialCallbacks CTembrikDlg::MakeSerialCallbacks() {
    return {
        .onReceive = [this](uint16_t tag) { Post([this, tag] { OnSerialReceive(tag); }); },
        .onMessage =
            [this](const std::string& text) { Post([this, text] { OnPortMessage(text); }); },
        .onLinkLost = [this] { Post([this] { OnLinkLost(); }); },
    };
}

}  // namespace orv
