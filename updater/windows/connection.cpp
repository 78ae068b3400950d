#include "updater/windows/connection.h"

#include <array>

#include "platform/format.h"
#include "serial/open_error.h"
#include "serial/serial_port.h"
#include "updater/resources/main_dialog.h"
#include "updater/windows/tembrik_dlg.h"

namespace orv {

// The combo shows each port by its short name, its details in the entry's tooltip. An unchanged
// list is left alone, and a rebuilt one keeps the operator's pick while that port is listed.
int CTembrikDlg::RefreshPortList() {
    std::vector<std::string> names = m_ListPorts();
    const int count = static_cast<int>(names.size());
    if (names == m_PortNames && GetCount(tembrik_dlg::kPortCombo) == count) {
        return count;
    }
    const int selected = GetCurSel(tembrik_dlg::kPortCombo);
    const std::string picked = selected >= 0 ? PortNameAt(selected) : std::string();
    ResetContent(tembrik_dlg::kPortCombo);
    m_PortNames = std::move(names);
    for (int i = 0; i < count; ++i) {
        const std::string& name = m_PortNames[i];
        AddString(tembrik_dlg::kPortCombo, ShortPortName(name));
        SetItemToolTip(tembrik_dlg::kPortCombo, i, PortToolTip(Describe(name)));
        if (name == picked) {
            SetCurSel(tembrik_dlg::kPortCombo, i);
        }
    }
    UpdatePortComboToolTip();
    return count;
}

std::string CTembrikDlg::PortNameAt(int index) const {
    return index >= 0 && index < static_cast<int>(m_PortNames.size())
               ? m_PortNames[index]
               : GetItemText(tembrik_dlg::kPortCombo, index);
}

PortDetails CTembrikDlg::Describe(const std::string& name) const {
    if (m_DescribePort) {
        return m_DescribePort(name);
    }
    PortDetails details;
    details.path = DevicePathFor(name);
    return details;
}

void CTembrikDlg::UpdatePortComboToolTip() {
    const int selected = GetCurSel(tembrik_dlg::kPortCombo);
    SetToolTip(tembrik_dlg::kPortCombo,
               selected >= 0 ? GetItemToolTip(tembrik_dlg::kPortCombo, selected) : std::string());
}

// The attempts go on while a port the operator opened is open, and fail on it.
bool CTembrikDlg::TryAutoConnect() {
    if (RefreshPortList() == 0 || m_PortOpen) {
        return false;
    }
    m_PortName = PortNameAt(0);
    m_PortIndex = 0;
    if (m_Comm.IsConnected() || m_Comm.Open(m_PortName, kUnitBaudRate, 0) != 1) {
        return false;
    }
    SetCurSel(tembrik_dlg::kPortCombo, 0);
    UpdatePortComboToolTip();
    MarkConnected(true);
    LogLatencyNote();
    return true;
}

std::string CTembrikDlg::OpenErrorText() const {
    std::string text = Format(kPortNotConnectedMessage, m_PortName.c_str());
    if (const std::string reason = OpenErrorReason(m_Comm.OpenError()); !reason.empty()) {
        text += "\r\n" + reason;
    }
    return text;
}

// Said once per opened port: a slow USB latency timer stretches every flash.
void CTembrikDlg::LogLatencyNote() {
    if (const std::string note = LatencyNote(Describe(m_PortName)); !note.empty()) {
        AppendLog("\r\n>> " + note);
    }
}

void CTembrikDlg::ConnectOrDisconnect() {
    if (m_PortOpen) {
        Disconnect();  // the operator's choice: never undone by a reconnection
        return;
    }
    if (m_ReturnWatch.OperatorTookOver()) {
        DrawConnectionIndicator(m_IndicatorConnected);
    }
    const int index = GetCurSel(tembrik_dlg::kPortCombo);
    if (index < 0 || m_Comm.IsConnected()) {
        m_Prompts.MessageBox(kSelectPortMessage, Buttons::Ok, Icon::None);
        return;
    }
    m_PortName = PortNameAt(index);
    m_PortIndex = index;
    if (m_Comm.Open(m_PortName, kUnitBaudRate, static_cast<uint16_t>(index)) != 1) {
        m_Prompts.MessageBox(OpenErrorText(), Buttons::Ok, Icon::None);
        return;
    }
    MarkConnected(true);
    LogLatencyNote();
}

// Neither starts nor stops the automatic attempts.
void CTembrikDlg::Disconnect() {
    m_Comm.Close();
    MarkConnected(false);
}

// Every connection, whoever made it, ends the wait for a lost device.
void CTembrikDlg::MarkConnected(bool connected) {
    if (connected) {
        m_ReturnWatch.Stop();
    }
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
    m_ReturnWatch.Await(m_PortName);
    Disconnect();
    AppendLog(Format(kLinkLostLog, m_PortName.c_str()));
}

// A pick of another port ends the wait for a lost device.
void CTembrikDlg::OnPortPicked() {
    const int index = GetCurSel(tembrik_dlg::kPortCombo);
    if (index >= 0 && m_ReturnWatch.OperatorTookOver(PortNameAt(index))) {
        DrawConnectionIndicator(m_IndicatorConnected);
    }
    UpdatePortComboToolTip();
}

void CTembrikDlg::OnReconnectTimer() {
    // An update that lost its link ends first, by its answer time-out: no port opens under a
    // running update, so that it never goes on over the new connection.
    if (m_Sequence.Running()) {
        return;
    }
    const int index = m_ReturnWatch.TryReopen(
        [this]() -> const std::vector<std::string>& {
            RefreshPortList();
            return m_PortNames;
        },
        [this](int i) {
            return m_Comm.Open(m_PortNames[i], kUnitBaudRate, static_cast<uint16_t>(i)) == 1;
        });
    if (index < 0) {
        return;
    }
    m_PortName = m_PortNames[index];
    m_PortIndex = index;
    SetCurSel(tembrik_dlg::kPortCombo, index);
    UpdatePortComboToolTip();
    MarkConnected(true);
    m_ReturnWatch.MarkReconnected();
    DrawConnectionIndicator(true);
    AppendLog(Format(kReconnectedLog, m_PortName.c_str()));
    LogLatencyNote();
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
