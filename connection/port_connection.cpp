#include "connection/port_connection.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "serial/network/line_warning.h"
#include "serial/network/network_address.h"
#include "serial/serial_port.h"

namespace orv {

Lamp ConnectionIndicatorLamp(const Rect& rect, bool connected, const std::string& shortName) {
    return {.rect = rect,
            .shape = LampShape::Rectangle,
            .fill = connected ? kBlue : kIdleGrey,
            .text = connected ? shortName : "COM",
            .textColor = kWhite};
}

PortConnection::PortConnection(Dialog& window, Prompts& prompts, const PortServices& services,
                               const ConnectionControls& controls, uint32_t baud,
                               ConnectionHooks hooks, SettingsStore* settings)
    : m_Window(window),
      m_Prompts(prompts),
      m_ListPorts(services.listPorts),
      m_DescribePort(services.describePort),
      m_Controls(controls),
      m_Baud(baud),
      m_Hooks(std::move(hooks)),
      m_Settings(settings),
      m_RememberedPort(settings != nullptr ? settings->Get(kLastPortSetting).value_or("") : ""),
      m_ReturnWatch([this](const std::string& name) { return Describe(name); },
                    services.deviceIdentity,
                    window.TimerSwitch(kReconnectTimer, kReconnectPeriodMs)),
      m_Link(services.makeLink ? services.makeLink(PostingCallbacks())
                               : MakeSerialCommLink(PostingCallbacks())) {
    if (settings != nullptr) {
        if (const std::optional<std::string> added = settings->Get(kNetworkPortSetting);
            added && ParseNetworkPortName(*added)) {
            m_NetworkPorts.push_back(*added);
        }
    }
}

PortConnection::~PortConnection() {
    m_OpenCancel.Cancel();
    EndOpener();
    m_Link->Close();
}

void PortConnection::EndOpener() {
    if (m_Opener.joinable()) {
        m_Opener.join();
    }
}

// The watcher's notifications go to the user-interface thread; a receive notification made while
// one is on its way is covered by it (m_ReceiveNotice).
SerialCallbacks PortConnection::PostingCallbacks() {
    return {
        .onReceive =
            [this](uint16_t /*tag*/) {
                if (!m_ReceiveNotice.Raise()) {
                    return;  // the hand-off under way drains what arrived meanwhile
                }
                m_Window.Post([this] {
                    m_ReceiveNotice.Take();  // before the ring's count: later arrivals are
                                             // handed over anew
                    // An open under way resets the ring on its own thread: what a closed
                    // connection left there is not read meanwhile.
                    if (m_Hooks.onReceive && !Opening()) {
                        m_Hooks.onReceive();
                    }
                });
            },
        .onMessage =
            [this](const std::string& text) {
                m_Window.Post([this, text] { OnPortMessage(text); });
            },
        .onLinkLost = [this] { m_Window.Post([this] { OnLinkLost(); }); },
    };
}

void PortConnection::StartAutoConnect() {
    m_Window.SetTimer(kAutoConnectTimer, kAutoConnectFirstPeriodMs);
}

bool PortConnection::OnTimer(int id) {
    if (id == kAutoConnectTimer) {
        OnAutoConnectTimer();
    } else if (id == kReconnectTimer) {
        OnReconnectTimer();
    } else {
        return false;
    }
    return true;
}

// The timer keeps running until an attempt connects (TakeOpen stops it).
void PortConnection::OnAutoConnectTimer() {
    m_Window.SetTimer(kAutoConnectTimer, kAutoConnectRetryPeriodMs);
    TryAutoConnect();
}

// The combo shows each port by its short name, its details in the entry's tooltip. An unchanged
// list is left alone, and a rebuilt one keeps the operator's pick while that port is listed.
int PortConnection::RefreshPortList() {
    const int combo = m_Controls.portCombo;
    std::vector<std::string> names = ListedPorts();
    const int count = static_cast<int>(names.size());
    if (names == m_PortNames && m_Window.GetCount(combo) == count) {
        return count;
    }
    const int selected = m_Window.GetCurSel(combo);
    const std::string picked = selected >= 0 ? PortNameAt(selected) : std::string();
    m_Window.ResetContent(combo);
    m_PortNames = std::move(names);
    for (int i = 0; i < count; ++i) {
        const std::string& name = m_PortNames[i];
        m_Window.AddString(combo, ShortPortName(name));
        m_Window.SetItemToolTip(combo, i, EntryToolTip(name));
        if (name == picked) {
            m_Window.SetCurSel(combo, i);
        }
    }
    PickRememberedPort();
    UpdatePortComboToolTip();
    return count;
}

std::vector<std::string> PortConnection::ListedPorts() const {
    std::vector<std::string> names = m_ListPorts();
    for (const std::string& added : m_NetworkPorts) {
        if (std::find(names.begin(), names.end(), added) == names.end()) {
            names.push_back(added);
        }
    }
    return names;
}

std::string PortConnection::EntryToolTip(const std::string& name) const {
    std::string text = PortToolTip(Describe(name));
    const std::optional<NetworkAddress> address = ParseNetworkPortName(name);
    if (!address) {
        return text;
    }
    text += address->kind == NetworkPortKind::Rfc2217 ? "\nRFC 2217" : "\nRaw TCP";
    const auto resolved = m_ResolvedAddresses.find(name);
    text += resolved != m_ResolvedAddresses.end() ? ", resolved to " + resolved->second
                                                  : ", not resolved yet";
    return text;
}

void PortConnection::AddNetworkPort(const std::string& name) {
    if (std::find(m_NetworkPorts.begin(), m_NetworkPorts.end(), name) == m_NetworkPorts.end()) {
        m_NetworkPorts.push_back(name);
    }
    if (m_Settings != nullptr) {
        m_Settings->Set(kNetworkPortSetting, name);
    }
    RefreshPortList();
    const auto listed = std::find(m_PortNames.begin(), m_PortNames.end(), name);
    if (!m_Connected && !Opening() && listed != m_PortNames.end()) {
        m_Window.SetCurSel(m_Controls.portCombo, static_cast<int>(listed - m_PortNames.begin()));
        OnPortPicked();
    }
}

// The port of the last run is compared by its identity only: it is never opened by its stored
// name.
void PortConnection::PickRememberedPort() {
    if (m_RememberedPort.empty()) {
        return;
    }
    for (int i = 0; i < static_cast<int>(m_PortNames.size()); ++i) {
        if (StablePortIdentity(Describe(m_PortNames[i])) == m_RememberedPort) {
            m_Window.SetCurSel(m_Controls.portCombo, i);
            m_RememberedPort.clear();
            return;
        }
    }
}

void PortConnection::RefreshAndSelectFirst() {
    if (RefreshPortList() > 0) {
        m_Window.SetCurSel(m_Controls.portCombo, 0);
        UpdatePortComboToolTip();
    }
}

void PortConnection::ShowPortName() {
    const auto listed = std::find(m_PortNames.begin(), m_PortNames.end(), m_PortName);
    if (!m_PortName.empty() && listed != m_PortNames.end()) {
        m_Window.SetCurSel(m_Controls.portCombo, static_cast<int>(listed - m_PortNames.begin()));
        UpdatePortComboToolTip();
    }
}

std::string PortConnection::PortNameAt(int index) const {
    // Before the first list is built the combo holds its template's entries.
    return index >= 0 && index < static_cast<int>(m_PortNames.size())
               ? m_PortNames[index]
               : m_Window.GetItemText(m_Controls.portCombo, index);
}

PortDetails PortConnection::Describe(const std::string& name) const {
    if (m_DescribePort) {
        return m_DescribePort(name);
    }
    PortDetails details;
    details.path = DevicePathFor(name);
    return details;
}

void PortConnection::UpdatePortComboToolTip() {
    const int combo = m_Controls.portCombo;
    const int selected = m_Window.GetCurSel(combo);
    m_Window.SetToolTip(combo,
                        selected >= 0 ? m_Window.GetItemToolTip(combo, selected) : std::string());
}

// A pick of another port ends the wait for a lost device.
void PortConnection::OnPortPicked() {
    m_RememberedPort.clear();
    const int index = m_Window.GetCurSel(m_Controls.portCombo);
    if (index >= 0 && m_ReturnWatch.OperatorTookOver(PortNameAt(index))) {
        DrawIndicator();
    }
    UpdatePortComboToolTip();
}

// The attempts go on while a port the operator opened is open, and fail on it.
void PortConnection::TryAutoConnect() {
    if (Opening() || RefreshPortList() == 0 || m_Connected) {
        return;
    }
    BeginOpen(0, OpenPurpose::Automatic);
}

void PortConnection::BeginOpen(int index, OpenPurpose purpose) {
    m_PortName = PortNameAt(index);
    const PendingOpen open{index, purpose};
    const auto tag = static_cast<uint16_t>(index);
    if (!IsNetworkPortName(m_PortName)) {
        TakeOpen(open, m_Link->Open(m_PortName, m_Baud, tag));
        return;
    }
    EndOpener();  // the thread of the last open has posted its result: it is ending
    m_InFlight = open;
    if (purpose == OpenPurpose::Operator) {
        m_Window.EnableControl(m_Controls.connectButton, false);
        m_Window.SetText(m_Controls.connectButton, kConnectingButtonText);
    }
    m_Window.EnableControl(m_Controls.portCombo, false);
    m_Window.EnableControl(m_Controls.refreshButton, false);
    DrawIndicator();
    // The user-interface thread leaves the link alone until the result is taken.
    m_Opener = std::thread([this, open, tag, name = m_PortName] {
        const NetworkOpenCancelScope stoppable(m_OpenCancel);
        const PortOpenResult result = m_Link->Open(name, m_Baud, tag);
        if (!m_OpenCancel.Cancelled()) {  // else the panel is going: nobody takes it
            m_Window.Post([this, open, result] { TakeOpen(open, result); });
        }
    });
}

void PortConnection::TakeOpen(PendingOpen open, const PortOpenResult& result) {
    if (m_InFlight) {
        m_InFlight.reset();
        if (open.purpose == OpenPurpose::Operator || m_OperatorAfter) {
            m_Window.EnableControl(m_Controls.connectButton, true);
        }
        ShowConnected(false);  // the panel as it was before the open
    }
    if (m_OperatorAfter) {
        // The operator pressed Connect meanwhile: that open replaces whatever this one was.
        const int index = *m_OperatorAfter;
        m_OperatorAfter.reset();
        if (result.Opened()) {
            m_Link->Close();
        }
        m_Window.SetCurSel(m_Controls.portCombo, index);
        BeginOpen(index, OpenPurpose::Operator);
        return;
    }
    switch (open.purpose) {
        case OpenPurpose::Operator:
            if (result.Opened()) {
                Connected(open.index, false);
            } else {
                m_Prompts.MessageBox(OpenErrorText(result), Buttons::Ok, Icon::None);
            }
            break;
        case OpenPurpose::Automatic:
            if (result.Opened()) {
                m_Window.KillTimer(kAutoConnectTimer);
                Connected(open.index, false);
            }
            break;
        case OpenPurpose::Return:
            if (!result.Opened()) {
                break;  // the next look tries again
            }
            if (!m_ReturnWatch.Awaiting()) {
                m_Link->Close();  // the operator took over while the look was under way
                break;
            }
            m_ReturnWatch.Reopened(m_PortName);
            Connected(open.index, true);
            break;
    }
}

std::string PortConnection::OpenErrorText(const PortOpenResult& result) const {
    return Format(kPortNotConnectedMessage, m_PortName.c_str()) + "\r\n" + PortOpenText(result);
}

void PortConnection::ConnectOrDisconnect() {
    if (m_Connected) {
        Disconnect();  // the operator's choice: never undone by a reconnection
        return;
    }
    if (m_ReturnWatch.OperatorTookOver()) {
        DrawIndicator();
    }
    const int index = m_Window.GetCurSel(m_Controls.portCombo);
    if (index < 0) {
        m_Prompts.MessageBox(kSelectPortMessage, Buttons::Ok, Icon::None);
    } else if (Opening()) {
        m_OperatorAfter = index;  // after the automatic attempt or look under way
        m_Window.EnableControl(m_Controls.connectButton, false);
        m_Window.SetText(m_Controls.connectButton, kConnectingButtonText);
    } else {
        BeginOpen(index, OpenPurpose::Operator);
    }
}

// Every connection, whoever made it, ends the wait for a lost device.
void PortConnection::Connected(int index, bool again) {
    m_ReturnWatch.Stop();
    if (const std::string peer = m_Link->PeerAddress(); !peer.empty()) {
        m_ResolvedAddresses[m_PortName] = peer;
        m_Window.SetItemToolTip(m_Controls.portCombo, index, EntryToolTip(m_PortName));
    }
    m_RememberedPort.clear();
    if (m_Settings != nullptr) {
        m_Settings->Set(kLastPortSetting, StablePortIdentity(Describe(m_PortName)));
    }
    m_Window.SetCurSel(m_Controls.portCombo, index);
    UpdatePortComboToolTip();
    ShowConnected(true);
    if (again) {
        m_ReturnWatch.MarkReconnected();
        DrawIndicator();
    }
    if (m_Hooks.onConnected) {
        m_Hooks.onConnected(again);
    }
}

// Neither starts nor stops the automatic attempts.
void PortConnection::Disconnect() {
    m_Link->Close();
    ShowConnected(false);
    if (m_Hooks.onDisconnected) {
        m_Hooks.onDisconnected();
    }
}

void PortConnection::ShowConnected(bool connected) {
    m_Connected = connected;
    m_Window.EnableControl(m_Controls.portCombo, !connected);
    m_Window.EnableControl(m_Controls.refreshButton, !connected);
    m_Window.SetText(m_Controls.connectButton, connected ? "Disconnect" : "Connect");
    DrawIndicator();
}

std::string PortConnection::UnprotectedLineWarning() const {
    return m_Connected ? orv::UnprotectedLineWarning(m_PortName, m_Link->PeerAddress())
                       : std::string();
}

void PortConnection::DrawIndicator() {
    Lamp lamp = ConnectionIndicatorLamp(m_IndicatorRect, m_Connected, ShortPortName(m_PortName));
    std::string portToolTip;
    if (m_Connected) {
        portToolTip = PortToolTip(Describe(m_PortName));
        if (const std::string warning = UnprotectedLineWarning(); !warning.empty()) {
            portToolTip += "\n" + warning;
        }
    }
    lamp.toolTip = Opening() ? ShortPortName(m_PortName) + kConnectingToolTip
                             : m_ReturnWatch.IndicatorToolTip(m_Connected, portToolTip);
    m_Window.SetLamp(m_Controls.indicatorSlot, lamp);
}

void PortConnection::OnLinkLost() {
    // Reported once per lost link; a report for a port already closed by the operator is old
    // news.
    if (!m_Connected) {
        return;
    }
    m_ReturnWatch.Await(m_PortName);
    Disconnect();
    if (m_Hooks.onLinkLost) {
        m_Hooks.onLinkLost(m_PortName);
    }
}

void PortConnection::OnReconnectTimer() {
    if (Opening() || (m_Hooks.mayReconnect && !m_Hooks.mayReconnect())) {
        return;
    }
    const int index = m_ReturnWatch.ReturnedEntry([this]() -> const std::vector<std::string>& {
        RefreshPortList();
        return m_PortNames;
    });
    if (index >= 0) {
        BeginOpen(index, OpenPurpose::Return);
    }
}

void PortConnection::OnPortMessage(const std::string& text) {
    m_Prompts.MessageBox(text, Buttons::Ok, Icon::None);
}

}  // namespace orv
