// The connection panel of a main window, shared by both programs: the port list (short names,
// details in tooltips, the operator's pick kept while its port is listed), Connect/Disconnect and
// Refresh, the connection indicator, the automatic connection to entry 0 (timer 100), the open
// error with its reason line, the lost link and the reconnection to the same device (timer 101),
// and the port remembered between runs: picked in the first list that shows it.
//
// A network port's open (name lookup, connection and the line's set-up, up to
// kNetworkOpenBoundMs) runs on a thread of its own, so that the window goes on meanwhile; its
// result is posted back to the user-interface thread. A device opens at once, on that thread.
// A window closed while such an open runs stops it (NetworkOpenCancel) instead of waiting for
// it: the program ends at once, with nothing left open.
//
// It owns the window's serial link and reaches the window only through the window layer's
// Qt-free API (controls by id, a lamp slot, timers, posting) and its prompts. What each program
// does on top (a handshake, a log line, a message box) it adds through the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog.h"
#include "platform/prompts.h"
#include "serial/network/network_open_cancel.h"
#include "serial/port_details.h"
#include "serial/port_open_result.h"
#include "serial/port_return_watch.h"
#include "serial/receive_notice.h"
#include "serial/serial_link.h"
#include "settings/settings_store.h"

namespace orv {

// The setting that holds the last port connected, by its stable identity.
constexpr const char* kLastPortSetting = "port";
// The setting that holds the network port the operator added last, listed again in later runs.
constexpr const char* kNetworkPortSetting = "network-port";

constexpr int kAutoConnectTimer = 100;
constexpr int kAutoConnectFirstPeriodMs = 100;
constexpr int kAutoConnectRetryPeriodMs = 1000;
// Looks for a lost port's device to come back.
constexpr int kReconnectTimer = 101;
constexpr int kReconnectPeriodMs = 1000;

constexpr const char* kSelectPortMessage = "Select Serial port.";
// The Connect button while the operator's open of a network port is under way.
constexpr const char* kConnectingButtonText = "Connecting...";
// The indicator's tooltip while a network port is being opened, after its short name.
constexpr const char* kConnectingToolTip = ": connecting...";
constexpr const char* kPortNotConnectedMessage =
    "%s is not connected.\r\nTry to connect another serial port.";

// What a window's connection needs of its surroundings; the program passes the real ones, tests
// their stand-ins.
struct PortServices {
    std::function<std::vector<std::string>()> listPorts;  // the serial ports, entry 0 first
    // What is known of a listed port, for tooltips; null: its path only.
    std::function<PortDetails(const std::string& name)> describePort = nullptr;
    // The identity of the device node a path leads to, empty when there is none (see
    // DeviceIdentity); null: a lost device is never seen again.
    std::function<std::string(const std::string& path)> deviceIdentity = nullptr;
    SerialLinkFactory makeLink = nullptr;  // null: the real port (SerialComm)
};

// The window's controls of the panel.
struct ConnectionControls {
    int portCombo;
    int connectButton;
    int refreshButton;
    int indicatorSlot;  // the lamp slot of the connection indicator
};

// What each program adds; all called on the user-interface thread, any may be null.
struct ConnectionHooks {
    // Bytes are waiting in Link().Queue(). Only one notification is on its way at a time: the
    // connection takes it before the call, and the hook drains the ring.
    std::function<void()> onReceive;
    // A port was opened and the panel shows it; `again`: the lost device came back by itself.
    std::function<void(bool again)> onConnected;
    // The port was closed, by the operator or because the link was lost.
    std::function<void()> onDisconnected;
    // After onDisconnected when the link was lost: tell the operator, named port.
    std::function<void(const std::string& portName)> onLinkLost;
    // Whether the lost device may be connected again now; null: always.
    std::function<bool()> mayReconnect;
};

// The connection indicator: a rectangle, blue with the port's short name while connected, idle
// grey with "COM" otherwise.
Lamp ConnectionIndicatorLamp(const Rect& rect, bool connected, const std::string& shortName);

class PortConnection {
  public:
    // With `settings`, each connection remembers its port there, and the port remembered by the
    // last run is picked when the list first shows it (the automatic attempts still open entry
    // 0); null: nothing is remembered.
    PortConnection(Dialog& window, Prompts& prompts, const PortServices& services,
                   const ConnectionControls& controls, uint32_t baud, ConnectionHooks hooks,
                   SettingsStore* settings = nullptr);
    // Stops an open under way and closes the port: the opener and the watcher end before the
    // window goes.
    ~PortConnection();
    PortConnection(const PortConnection&) = delete;
    PortConnection& operator=(const PortConnection&) = delete;

    // Where the indicator is painted, in the window's client pixels.
    void SetIndicatorRect(const Rect& rect) { m_IndicatorRect = rect; }
    // Starts the automatic attempts (timer 100).
    void StartAutoConnect();
    // Timers 100 and 101; false for any other id.
    bool OnTimer(int id);
    // The window's notifications of its controls.
    void OnConnectButton() { ConnectOrDisconnect(); }
    void OnPortPicked();
    // Rebuilds the list when the set of ports changed; returns the number of entries.
    int RefreshPortList();
    // Refresh, then entry 0 selected when there is one.
    void RefreshAndSelectFirst();
    // The combo shows the port opened or tried last again, while that port is listed.
    void ShowPortName();
    // Lists network port `name` (rfc2217://HOST:PORT or socket://HOST:PORT) after the system's
    // ports from now on, picks it and remembers it for later runs.
    void AddNetworkPort(const std::string& name);

    void ConnectOrDisconnect();
    void Disconnect();
    // The watcher's notifications, posted to the user-interface thread.
    void OnLinkLost();
    void OnPortMessage(const std::string& text);

    void DrawIndicator();
    // The listed name behind a port combo entry (the combo shows short names).
    std::string PortNameAt(int index) const;
    // The port opened last, or tried last, as listed.
    const std::string& PortName() const { return m_PortName; }
    bool Connected() const { return m_Connected; }
    // A network port's open is under way.
    bool Opening() const { return m_InFlight.has_value(); }
    PortDetails Describe(const std::string& name) const;
    // While connected to a network port on another machine: the warning that its line travels
    // without login or encryption (serial/network/line_warning.h); else empty.
    std::string UnprotectedLineWarning() const;
    SerialLink& Link() { return *m_Link; }
    const SerialLink& Link() const { return *m_Link; }

  private:
    // Who asked for an open: what its result leads to.
    enum class OpenPurpose { Operator, Automatic, Return };
    struct PendingOpen {
        int index;
        OpenPurpose purpose;
    };

    // Opens entry `index`: a device at once, a network port on the opener thread; TakeOpen
    // follows with the result either way.
    void BeginOpen(int index, OpenPurpose purpose);
    // On the user-interface thread: what an open came to.
    void TakeOpen(PendingOpen open, const PortOpenResult& result);
    void EndOpener();
    void TryAutoConnect();
    void ShowConnected(bool connected);
    void Connected(int index, bool again);
    void OnReconnectTimer();
    void OnAutoConnectTimer();
    void UpdatePortComboToolTip();
    // The port list: the system's ports, then the network ports added.
    std::vector<std::string> ListedPorts() const;
    // A combo entry's tooltip: the port's details; for a network port also its kind and the
    // address its name resolved to at the last connection.
    std::string EntryToolTip(const std::string& name) const;
    void PickRememberedPort();
    std::string OpenErrorText(const PortOpenResult& result) const;
    SerialCallbacks PostingCallbacks();

    Dialog& m_Window;
    Prompts& m_Prompts;
    std::function<std::vector<std::string>()> m_ListPorts;
    std::function<PortDetails(const std::string&)> m_DescribePort;
    ConnectionControls m_Controls;
    uint32_t m_Baud;
    ConnectionHooks m_Hooks;
    std::vector<std::string> m_PortNames;     // the listed names behind the combo's entries
    std::vector<std::string> m_NetworkPorts;  // added by the operator, listed after the others
    // The numeric address of each network port's server at its last connection, by name.
    std::map<std::string, std::string> m_ResolvedAddresses;
    std::string m_PortName;
    bool m_Connected = false;  // a port was opened by Connect, the attempts or a reconnection
    Rect m_IndicatorRect;
    SettingsStore* m_Settings;
    // The stable identity of the port of the last run, until it is picked, the operator picks
    // one or a connection is made.
    std::string m_RememberedPort;
    // After a lost link: the device awaited, and whether the connection was made again.
    PortReturnWatch m_ReturnWatch;
    // The network port's open under way on m_Opener, and the operator's Connect pressed
    // meanwhile (the entry picked then), which follows it.
    std::optional<PendingOpen> m_InFlight;
    std::optional<int> m_OperatorAfter;
    // Cancelled once, when the panel goes: the opener's open stops at once.
    NetworkOpenCancel m_OpenCancel;
    std::thread m_Opener;
    // A receive hand-off to the user-interface thread is on its way.
    ReceiveNotice m_ReceiveNotice;
    // Last member: destroyed first, so that the watcher has ended before anything it could
    // notify goes away.
    std::unique_ptr<SerialLink> m_Link;
};

}  // namespace orv
